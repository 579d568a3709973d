#pragma once

#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <functional>
#include <memory>

class Screen;

// Messages and questions. A message does not block: the caller goes on and the user
// dismisses it later, one message at a time.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void ShowMessage(const QString& text) = 0;
    virtual void AskYesNo(const QString& text, std::function<void(bool yes)> answer) = 0;
};

// Which screens are on display, front-most last.
class Navigation {
public:
    virtual ~Navigation() = default;
    virtual void Show(Screen* screen) = 0;
    virtual void ShowModal(Screen* screen) = 0;
    virtual void BringToFront(Screen* screen) = 0;
    virtual void Close(Screen* screen) = 0;
    // A screen is being destroyed: drop it without asking it.
    virtual void Forget(Screen* screen) = 0;
};

// The documents folder (settings file), the shared documents folder (database, log,
// transfer and return files) and the per-user configuration folder (secret key).
class Folders {
public:
    virtual ~Folders() = default;
    virtual QString Documents() const = 0;
    virtual QString SharedDocuments() const = 0;
    virtual QString UserConfig() const = 0;
};

// The shell's "open" for addresses (tel:, sms:, mailto:, web) and programs.
class Shell {
public:
    virtual ~Shell() = default;
    enum class ShowMode { Normal, NoActivate };
    virtual void Open(const QString& addressOrProgram, ShowMode mode) = 0;
};

class TouchKeyboard {
public:
    virtual ~TouchKeyboard() = default;
    virtual void Show() = 0;
};

class Notifications {
public:
    virtual ~Notifications() = default;
    virtual bool Supported() const = 0;
    virtual void Schedule(const QString& name, const QString& alertText, const QDateTime& fireDate) = 0;
};

enum class CallState { None, Connected, Incoming, Dialing, Disconnected };

// The phone's dialer: reports call-state changes with the call id (the caller's number).
class PhoneDialer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void CallStateChanged(const QString& callId, CallState state);
};

enum class ApplicationEvent {
    FinishedLaunching, BecameActive, WillBecomeInactive, EnteredBackground,
    WillBecomeForeground, WillTerminate, LowMemory, TimeChange, OpenURL
};

// Application lifecycle events, mapped from the platform's application state.
class AppEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    using Handler = std::function<bool(ApplicationEvent)>;
    void SetHandler(Handler handler) { m_handler = std::move(handler); }
    bool Raise(ApplicationEvent event) { return m_handler ? m_handler(event) : false; }

private:
    Handler m_handler;
};

// The device's position sensor. Activate asks for positions and says false where the
// machine has no sensor (or none it may use); positions then arrive as LocationChanged
// with the previous and the new one, in degrees. Moves shorter than the distance
// filter are not reported. A sensor that stops on its own (service gone, permission
// refused) says so with Failed.
class LocationSensor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool Activate(double desiredAccuracyMeters, double distanceFilterMeters) = 0;
    virtual void Deactivate() = 0;
signals:
    void LocationChanged(double oldLatitude, double oldLongitude, double newLatitude, double newLongitude);
    void Failed();
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime Now() const = 0;
};

// Lets pending interface events run during long work on the interface thread.
class EventPump {
public:
    virtual ~EventPump() = default;
    virtual void ProcessMessages() = 0;
};

// Per-user protection of the stored FTP password.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    // The text stored in the settings file for a password. Throws std::exception with
    // a German reason when the protection cannot be set up (its key cannot be saved).
    virtual QString Protect(const QString& password) = 0;
    // The password for a stored text; a plain value of an older file comes back as is.
    // A protected value that cannot be turned back gives an empty text (see TakeProblem).
    virtual QString Reveal(const QString& stored) = 0;
    // What to save for the password a screen shows, given the value the settings file
    // holds now. A store keeps a protected value it cannot reveal while nothing new was
    // typed, so a damaged key does not wipe the password before the user re-enters it.
    virtual QString ProtectChanged(const QString& stored, const QString& password)
    {
        (void)stored;
        return Protect(password);
    }
    // The text to show when a stored password could not be revealed, once: later calls
    // give an empty text until the user has typed a new password.
    virtual QString TakeProblem() { return {}; }
};

// Every platform service, built once by context() (real) or by a test (recording doubles).
struct Platform {
    std::unique_ptr<Dialogs> dialogs;
    std::unique_ptr<Navigation> navigation;
    std::unique_ptr<Folders> folders;
    std::unique_ptr<Shell> shell;
    std::unique_ptr<TouchKeyboard> touchKeyboard;
    std::unique_ptr<Notifications> notifications;
    std::unique_ptr<PhoneDialer> phoneDialer; // none where nothing announces calls
    std::unique_ptr<AppEvents> appEvents;     // none where the platform has no such service
    std::unique_ptr<LocationSensor> locationSensor; // none where the platform has no positioning
    std::unique_ptr<Clock> clock;
    std::unique_ptr<EventPump> eventPump;
    std::unique_ptr<SecretStore> secrets;
    // Ends the application (the context screen's close).
    std::function<void()> terminate;
};
