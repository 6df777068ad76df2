#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <string>

class QApplication;

namespace tarn::test {

class ChildProcess;

// A Qt application in a real window system for one test: an Xvfb of the test's own and Qt's xcb
// platform on it, with xdotool to type and click through the server's test extension. Where
// Xvfb, xdotool or Qt's xcb platform cannot run, skipReason() says why and the test skips.
class X11TestApplication {
public:
    X11TestApplication();
    ~X11TestApplication();
    X11TestApplication(const X11TestApplication&) = delete;
    X11TestApplication& operator=(const X11TestApplication&) = delete;

    const std::optional<std::string>& skipReason() const { return skipReason_; }
    // Runs xdotool with the arguments and waits for it; its error output when it failed.
    std::optional<std::string> xdotool(const QStringList& arguments) const;

private:
    std::optional<std::string> skipReason_;
    QString xdotool_;
    std::unique_ptr<ChildProcess> server_;
    std::unique_ptr<QApplication> app_;
};

} // namespace tarn::test
