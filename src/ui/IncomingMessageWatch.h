#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class QSocketNotifier;
class QTimer;

namespace tarn {

class Platform;

// Hands the messages that arrive for our windows to their handlers as soon as they arrive: a
// socket notifier on the platform's incoming descriptor wakes the event loop, which otherwise
// sleeps. Qt takes one notifier per descriptor, so every user of one platform shares one
// watch; it lives while any of them holds it.
class IncomingMessageWatch : public QObject {
    Q_OBJECT
public:
    // Only for a platform without a descriptor to watch.
    static constexpr int kFallbackPollMs = 30;

    static std::shared_ptr<IncomingMessageWatch> acquire(Platform& platform);
    ~IncomingMessageWatch() override;

    Platform& platform() const { return platform_; }

private:
    explicit IncomingMessageWatch(Platform& platform);
    void deliver();

    Platform& platform_;
    QSocketNotifier* notifier_ = nullptr;
    QTimer* timer_ = nullptr;
    bool delivering_ = false;
};

} // namespace tarn
