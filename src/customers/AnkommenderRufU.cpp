/*
 * Fills the one reused call screen and passes on the user's choice; ShowCaller must come first, as
 * it stores the id that Button1Click emits.
 */
#include "customers/AnkommenderRufU.h"

#include "shell/AppContext.h"

TAnkommenderRuf::TAnkommenderRuf(AppContext& context, QObject* parent)
    : Screen(*context.platform.navigation, QStringLiteral("customers/AnkommenderRuf.qml"), parent)
{
    setCaption(QStringLiteral("Form2"));
    Header = new Label(QStringLiteral("ankommender Anruf"), this);
    lName = new Label({}, this);
    // The leading blanks make room for the picture at the button's left.
    Button1 = new Label(QStringLiteral("       zu Kunde gehen"), this);
    Button2 = new Label(QStringLiteral("abbrechen"), this);
}

TAnkommenderRuf::~TAnkommenderRuf() = default;

void TAnkommenderRuf::ShowCaller(const QString& name, int customerId)
{
    // Name and id change together before Show, so the button never leads to the previous caller.
    lName->setText(name);
    m_customerId = customerId;
    Show();
}

void TAnkommenderRuf::Button1Click()
{
    // Emitted before Close, so a directly connected receiver has acted by then.
    emit GoToCustomer(m_customerId);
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
