/*
 * Hands a screen's showing and closing to the navigation service, which reports the result back
 * through MarkShown.
 */
#include "platform/Screen.h"

#include "platform/Platform.h"

Screen::Screen(Navigation& navigation, const QString& viewPath, QObject* parent)
    : QObject(parent), navigation(navigation), m_viewPath(viewPath)
{
}

Screen::~Screen()
{
    // The navigation service may still hold a pointer to this screen, so it has to drop it before
    // the object is gone.
    if (m_shown)
        navigation.Forget(this);
}

void Screen::setCaption(const QString& caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    emit captionChanged();
}

QUrl Screen::viewUrl() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Traminor/src/") + m_viewPath);
}

void Screen::Show()
{
    navigation.Show(this);
}

void Screen::ShowModal()
{
    navigation.ShowModal(this);
}

void Screen::BringToFront()
{
    navigation.BringToFront(this);
}

bool Screen::Close()
{
    // Asked only here: calling the navigation service's Close directly would skip mayClose.
    if (!mayClose())
        return false;
    navigation.Close(this);
    return true;
}

void Screen::MarkShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    emit shownChanged();
}
