#pragma once

#include <QObject>

#include <functional>
#include <utility>

namespace orvane {

// A hook a window calls into whoever wired it (another window, the main window, the application). Each one is
// a child object of its window named after its setter, so a running application can list every hook that
// was never wired.
class WindowActionBase : public QObject {
    Q_OBJECT

public:
    WindowActionBase(QObject* window, const char* setter) : QObject(window) {
        setObjectName(QString::fromLatin1(setter));
    }
    virtual bool isWired() const = 0;
};

template <class Signature> class WindowAction;

template <class R, class... Args> class WindowAction<R(Args...)> : public WindowActionBase {
public:
    using WindowActionBase::WindowActionBase;

    void set(std::function<R(Args...)> action) { m_action = std::move(action); }
    bool isWired() const override { return bool(m_action); }
    explicit operator bool() const { return isWired(); }
    // Unwired: nothing happens and the result is a default value.
    R operator()(Args... args) const {
        if (!m_action)
            return R();
        return m_action(std::forward<Args>(args)...);
    }

private:
    std::function<R(Args...)> m_action;
};

} // namespace orvane
