// What the module asks of the page (web/page_calls.cpp): to attach it once it has started,
// then to put the field's changed rectangles on the canvas, to say its texts, to show the
// error box and to know whether a game runs.
import {makeErrorBox} from "./error_box.js";
import {listenToFullScreen} from "./full_screen.js";
import {focusField, makeKeys} from "./keys.js";
import {listenToPads} from "./pads.js";
import {makeTouch} from "./touch.js";
import {makeWakeLock} from "./wake_lock.js";

export function makePageCalls(page, layout) {
    var attached = false;
    // The canvas at the field's size (ZorveniBox's, from the build) from the start, for the
    // title field to be drawn on before the module.
    page.canvas.width = page.canvas.height = ZorveniBox.fieldSize;
    var context = page.canvas.getContext("2d");
    var field = null;
    var errorBox = null;
    var wakeLock = makeWakeLock();

    return {
        attached: function () { return attached; },
        attach: function (facts) {
            attached = true;
            // The field's pixels in the module's memory, seen by the canvas without a copy.
            field = new ImageData(
                new Uint8ClampedArray(HEAPU8.buffer, facts.pixels,
                                      facts.fieldSize * facts.fieldSize * 4),
                facts.fieldSize, facts.fieldSize);
            focusField(page);
            errorBox = makeErrorBox(page);
            var keys = makeKeys(page, facts, errorBox);
            var touch = makeTouch(page, layout, errorBox, keys.press);
            addEventListener("keydown", keys.keyDown);
            addEventListener("pointerdown", touch.pointerDown);
            addEventListener("touchstart", touch.touchStart, {passive: false});
            addEventListener("mousedown", touch.mouseDown);
            addEventListener("contextmenu", function (event) { event.preventDefault(); });
            document.addEventListener("visibilitychange", wakeLock.keepAwake);
            listenToPads(page, facts, errorBox);
            listenToFullScreen(page);
        },
        put: function (x, y, width, height) {
            context.putImageData(field, 0, 0, x, y, width, height);
        },
        // The texts on the field, for screen readers: null when they change, then each text.
        say: function (text) {
            if (text === null) {
                page.texts.textContent = "";
            } else {
                page.texts.appendChild(document.createElement("p")).textContent = text;
            }
        },
        gameRuns: wakeLock.gameRuns,
        errorBox: function (caption, message) {
            errorBox.show(caption, message);
        }
    };
}
