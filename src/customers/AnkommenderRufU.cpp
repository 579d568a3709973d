#include "AnkommenderRufU.h"

#include "KundenlisteU.h"
#include "Traminor7AppMainU.h"

TAnkommenderRuf::TAnkommenderRuf(TTRAPPMain& main, QObject* parent)
    : Screen(*main.platform.navigation, QStringLiteral("customers/AnkommenderRuf.qml"), parent), main(main)
{
    setCaption(QStringLiteral("Form2"));
    Header = new Label(QStringLiteral("ankommender Anruf"), this);
    lName = new Label({}, this);
    // The leading blanks make room for the picture at the button's left.
    Button1 = new Label(QStringLiteral("       zu Kunde gehen"), this);
    Button2 = new Label(QStringLiteral("abbrechen"), this);
    lKNR = new Label({}, this);
    lKNR->setVisible(false);
}

TAnkommenderRuf::~TAnkommenderRuf() = default;

void TAnkommenderRuf::Button1Click()
{
    // A fresh customer screen takes the tile's place. The earlier one stays as it is;
    // handed to the main screen, it goes at the end of the run.
    if (Screen* earlier = main.CachedScreen(QStringLiteral("Button3")); earlier && !earlier->parent())
        earlier->setParent(&main);
    auto* customers = new TKundenliste(main, &main);
    main.SetCachedScreen(QStringLiteral("Button3"), customers);
    customers->Show();
    customers->LoadAkunde(lKNR->text().toInt());
    Close();
}

void TAnkommenderRuf::Button2Click()
{
    Close();
}

void TAnkommenderRuf::ImageControl12Click()
{
    Close();
}
