// A window made the first time something uses it. The secondary windows cost a good part of the start (their
// controls, fonts and lists) and most runs never open most of them; they take at creation only values that nothing
// changes before they open, so making one late looks the same to the user as making it at start.
#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace tolvik {

// Behaves like the raw pointer it stands for (`->`, `*`, conversion to T*, a test for null): each of these makes
// the window first, when a maker was given. Copies share the one window, so a copy taken before the window exists
// sees the window its original makes. Without a maker it stays null, as a pointer never set would.
template <class T> class LazyWindow {
public:
    LazyWindow() = default;
    explicit LazyWindow(std::function<T*()> make)
        : slot_(std::make_shared<Slot>(Slot{std::move(make), nullptr}))
    {
    }

    // The window, made now if it was not yet; null without a maker.
    T* Get() const
    {
        if (!slot_)
            return nullptr;
        if (!slot_->window && slot_->make) {
            // The maker is taken out while it runs, so that the window's own construction cannot start a second
            // one; it is put back when the construction fails, for the next use to try again.
            std::function<T*()> make = std::move(slot_->make);
            slot_->make = nullptr;
            try {
                slot_->window = make();
            } catch (...) {
                slot_->make = std::move(make);
                throw;
            }
        }
        return slot_->window;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    operator T*() const { return Get(); }

private:
    struct Slot {
        std::function<T*()> make;
        T* window;
    };
    std::shared_ptr<Slot> slot_;
};

} // namespace tolvik
