#include "ui/IncomingMessageWatch.h"

#include <QSocketNotifier>
#include <QTimer>

#include <map>

#include "platform/Platform.h"

namespace tarn {

namespace {

// The watches alive, by platform; only the user-interface thread touches them.
std::map<Platform*, std::weak_ptr<IncomingMessageWatch>>& watches() {
    static std::map<Platform*, std::weak_ptr<IncomingMessageWatch>> all;
    return all;
}

} // namespace

std::shared_ptr<IncomingMessageWatch> IncomingMessageWatch::acquire(Platform& platform) {
    std::weak_ptr<IncomingMessageWatch>& slot = watches()[&platform];
    if (std::shared_ptr<IncomingMessageWatch> existing = slot.lock()) {
        return existing;
    }
    std::shared_ptr<IncomingMessageWatch> created(new IncomingMessageWatch(platform));
    slot = created;
    return created;
}

IncomingMessageWatch::IncomingMessageWatch(Platform& platform) : platform_(platform) {
    const int fd = platform.incomingDescriptor();
    if (fd >= 0) {
        notifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &IncomingMessageWatch::deliver);
    } else {
        timer_ = new QTimer(this);
        connect(timer_, &QTimer::timeout, this, &IncomingMessageWatch::deliver);
        timer_->start(kFallbackPollMs);
    }
}

IncomingMessageWatch::~IncomingMessageWatch() {
    auto& all = watches();
    auto found = all.find(&platform_);
    if (found != all.end() && found->second.expired()) {
        all.erase(found);
    }
}

void IncomingMessageWatch::deliver() {
    // Never into the platform twice: a handler that ran an event loop would get here again.
    // The notifier stays off meanwhile, or it would fire again and again for what waits.
    if (delivering_) {
        return;
    }
    delivering_ = true;
    if (notifier_) {
        notifier_->setEnabled(false);
    }
    platform_.processIncoming(0);
    if (notifier_) {
        notifier_->setEnabled(true);
    }
    delivering_ = false;
}

} // namespace tarn
