#pragma once

#include "duel/field.h"
#include "duel/field_canvas.h"

#include <functional>
#include <utility>

namespace program {

// A field a window shows: the rules' canvas, which also tells its window the part of the field
// each change touched, so that the window shows that part again and nothing more. Every
// window's field tells it the same way.
class WindowField : public duel::FieldCanvas {
public:
    using ChangeHook = std::function<void(const duel::FieldRect&)>;

    WindowField(const WindowField&) = delete;
    WindowField& operator=(const WindowField&) = delete;

    void SetChangeHook(ChangeHook Hook) { changed_ = std::move(Hook); }

protected:
    WindowField() = default;
    ~WindowField() override = default;

    // A change touched Area (on the field, not empty).
    void Changed(const duel::FieldRect& Area) const
    {
        if (changed_) {
            changed_(Area);
        }
    }

private:
    ChangeHook changed_;
};

} // namespace program
