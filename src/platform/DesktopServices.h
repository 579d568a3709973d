#pragma once

#include "platform/Platform.h"

// The real platform services of a desktop or phone build.

class StandardFolders : public Folders {
public:
    // Overrides: TRAMINOR_DOCUMENTS_DIR, TRAMINOR_SHARED_DIR, TRAMINOR_CONFIG_DIR; an
    // empty argument falls back to the variable, then to the platform's folder.
    StandardFolders(const QString& documents = {}, const QString& shared = {});
    QString Documents() const override { return m_documents; }
    QString SharedDocuments() const override { return m_shared; }
    QString UserConfig() const override { return m_config; }

private:
    QString m_documents;
    QString m_shared;
    QString m_config;
};

class DesktopShell : public Shell {
public:
    void Open(const QString& addressOrProgram, ShowMode mode) override;
};

class SystemClock : public Clock {
public:
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
};

class QtEventPump : public EventPump {
public:
    void ProcessMessages() override;
};

// Freedesktop notifications over the session bus; unsupported without one.
class DBusNotifications : public Notifications {
public:
    bool Supported() const override;
    void Schedule(const QString& name, const QString& alertText, const QDateTime& fireDate) override;
};

// The platform's on-screen keyboard (Windows: the touch keyboard program; elsewhere none).
std::unique_ptr<TouchKeyboard> CreateTouchKeyboard(Shell& shell);

// The platform's phone dialer (Linux: ModemManager on the system bus); none where
// nothing announces calls.
std::unique_ptr<PhoneDialer> CreatePhoneDialer();

// libsodium secretbox with a per-user key file (mode 0600) in the user's config folder.
// The key file is only ever written whole, when a password is protected and no usable
// key exists; revealing never writes it. A protected value that cannot be revealed
// (key file missing, damaged or replaced) reads as empty and is reported once through
// TakeProblem; ProtectChanged keeps such a value until a new password is typed.
class SodiumSecretStore : public SecretStore {
public:
    explicit SodiumSecretStore(const QString& configDir);
    QString Protect(const QString& password) override;
    QString Reveal(const QString& stored) override;
    QString ProtectChanged(const QString& stored, const QString& password) override;
    QString TakeProblem() override;

    static const QString UnreadablePassword;

private:
    bool LoadKey();
    void NoteUnreadable();
    QString m_keyFile;
    QByteArray m_key;
    QString m_problem;
    bool m_told = false;
};

// Maps the application's state changes and quit signal to lifecycle events.
void ConnectLifecycleEvents(AppEvents& events);

// Every real service; the phone dialer stays empty on desktops.
Platform CreateDesktopPlatform(const QString& documents = {}, const QString& shared = {});
