// A stand-in StatusNotifierItem host for the end-to-end tests: it owns the watcher service on
// the session bus, reports "item SERVICE" for each icon that registers, and then asks that
// icon to activate, as a panel does when the user clicks it.
// Usage: e2e-status-notifier-host ACTIVATE_AFTER_MS
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QStringList>
#include <QTimer>
#include <cstdio>

class Watcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)

public:
    explicit Watcher(int activateAfterMs) : m_activateAfterMs(activateAfterMs) {}
    bool hostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList items() const { return m_items; }

public slots:
    void RegisterStatusNotifierItem(const QString& service, const QDBusMessage& message) {
        // An item may name its object path or its bus name; Qt names its bus name.
        QString owner = service.startsWith('/') ? message.service() : service;
        QString path = service.startsWith('/') ? service : QStringLiteral("/StatusNotifierItem");
        m_items << owner;
        std::printf("item %s\n", qPrintable(owner));
        std::fflush(stdout);
        QTimer::singleShot(m_activateAfterMs, this, [owner, path] {
            QDBusMessage activate = QDBusMessage::createMethodCall(
                owner, path, "org.kde.StatusNotifierItem", "Activate");
            activate << 0 << 0;
            QDBusConnection::sessionBus().call(activate, QDBus::NoBlock);
            std::printf("activated %s\n", qPrintable(owner));
            std::fflush(stdout);
        });
    }
    void RegisterStatusNotifierHost(const QString&) {}

private:
    int m_activateAfterMs;
    QStringList m_items;
};

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    Watcher watcher(argc > 1 ? std::atoi(argv[1]) : 500);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(
            "/StatusNotifierWatcher", &watcher,
            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties) ||
        !bus.registerService("org.kde.StatusNotifierWatcher")) {
        std::fprintf(stderr, "cannot take the watcher's name\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return application.exec();
}

#include "statusNotifierHost.moc"
