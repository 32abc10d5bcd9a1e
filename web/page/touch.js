// Touches and clicks: a touch, or a click, on a control is one press of its key; a touch in
// one player's pad is that player's alone, whatever other fingers do. The first touch shows
// the controls. A click anywhere gives the field the keyboard back, and no click takes it away.
import {focusField} from "./keys.js";

export function makeTouch(page, layout, errorBox, press) {
    var pressedByPointer = []; // touches' targets pressed, their touchstart yet to come

    function pressControl(target) {
        var control = target.closest ? target.closest("[data-code]") : null;
        if (control !== null && !errorBox.shown() && !control.hidden) {
            press(control.dataset.code);
            return true;
        }
        return false;
    }

    function pointerDown(event) {
        var touch = event.pointerType === "touch";
        if (touch && !layout.touchShown()) {
            layout.showTouchControls();
        }
        if (pressControl(event.target)) {
            event.preventDefault();
            if (touch) {
                if (pressedByPointer.length === 16) {
                    pressedByPointer.shift(); // a browser with no touch events: never taken
                }
                pressedByPointer.push(event.target);
            }
        }
        if (!errorBox.shown()) {
            focusField(page);
        }
    }

    // A finger's touchstart follows its pointerdown, which has pressed already; Firefox gives
    // fingers that land in one touch event a single pointerdown between them, and the others
    // press here. Each target gets its own event (Firefox's lists every finger in each).
    function touchStart(event) {
        for (var i = 0; i < event.changedTouches.length; ++i) {
            var target = event.changedTouches[i].target;
            if (target !== event.target) {
                continue;
            }
            var at = pressedByPointer.indexOf(target);
            if (at >= 0) {
                // Out of the list without making another (the order does not matter).
                pressedByPointer[at] = pressedByPointer[pressedByPointer.length - 1];
                pressedByPointer.length -= 1;
            } else if (pressControl(target)) {
                event.preventDefault();
            }
        }
    }

    function mouseDown(event) {
        if (!errorBox.shown()) {
            event.preventDefault();
            focusField(page);
        }
    }

    return {pointerDown: pointerDown, touchStart: touchStart, mouseDown: mouseDown};
}
