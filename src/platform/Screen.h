#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QUrl>

class Navigation;

// Base of every screen class: a caption, the QML view that draws it, and show/close
// through the navigation service. Screens hold control states and handlers only.
class Screen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens are created by the app")
    Q_PROPERTY(QString caption READ caption WRITE setCaption NOTIFY captionChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
public:
    // viewPath: the view's file below src/, e.g. "home/SettingsView.qml".
    Screen(Navigation& navigation, const QString& viewPath, QObject* parent = nullptr);
    ~Screen() override;

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    QUrl viewUrl() const;
    bool shown() const { return m_shown; }

    Q_INVOKABLE void Show();
    Q_INVOKABLE void ShowModal();
    Q_INVOKABLE void BringToFront();
    // Closes the screen unless its mayClose refuses; returns whether it closed.
    Q_INVOKABLE bool Close();

    // What to ask before the screen is dropped while it holds input the user has not
    // saved (the app ends, a full load frees the kept screens); empty when nothing would
    // be lost.
    virtual QString UnsavedInputQuestion() const { return {}; }

    // Called by the navigation service only.
    void MarkShown(bool shown);
    void MarkActivated() { emit activated(); }

signals:
    void captionChanged();
    void shownChanged();
    // The screen came to the front: shown, or uncovered by the closing of the one above.
    void activated();

protected:
    // Runs when the screen is about to close, by any means; false keeps it open.
    virtual bool mayClose() { return true; }
    Navigation& navigation;

private:
    QString m_caption;
    QString m_viewPath;
    bool m_shown = false;
};
