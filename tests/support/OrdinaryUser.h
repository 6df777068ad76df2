#pragma once

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

namespace tarn::test {

// Runs a check as an ordinary user, for what depends on file permissions (root may write what
// nobody else may). Without root that is this process; as root it is a child process that has
// dropped to the user "nobody", so the check runs in CI as well.
class OrdinaryUser {
public:
    static constexpr uid_t kNobody = 65534;

    bool isSelf() const { return ::geteuid() != 0; }
    uid_t uid() const { return isSelf() ? ::geteuid() : kNobody; }
    gid_t gid() const { return isSelf() ? ::getegid() : static_cast<gid_t>(kNobody); }

    // Gives the file or folder to the user (root only; otherwise it is theirs already).
    void own(const std::string& path) const {
        if (!isSelf()) {
            [[maybe_unused]] const int r = ::chown(path.c_str(), uid(), gid());
        }
    }

    // Runs `body` as the user: what it returned (0 to 124), or nullopt when the user could not
    // be taken on. In a child process only the result comes back; say why on standard error.
    std::optional<int> run(const std::function<int()>& body) const {
        if (isSelf()) {
            return body();
        }
        const pid_t pid = ::fork();
        if (pid < 0) {
            return std::nullopt;
        }
        if (pid == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(static_cast<gid_t>(kNobody)) != 0 ||
                ::setuid(kNobody) != 0) {
                ::_exit(kCannotDrop);
            }
            ::_exit(body() & 0x7F);
        }
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0) {
        }
        if (!WIFEXITED(status)) {
            return 128 + WTERMSIG(status);
        }
        if (WEXITSTATUS(status) == kCannotDrop) {
            return std::nullopt;
        }
        return WEXITSTATUS(status);
    }

private:
    static constexpr int kCannotDrop = 125;
};

} // namespace tarn::test
