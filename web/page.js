// The page around the module: lays the window's client area out at a whole number of device
// pixels per field pixel, puts the field's changed rectangles on the canvas, and hands every
// key that goes down in the page to the game.
var zorveniPage = (function () {
    "use strict";
    var box = document.getElementById("Form1");
    var canvas = document.getElementById("Image1");
    var context = canvas.getContext("2d");
    var facts = null;
    var field = null;

    // The whole factor nearest the screen's scale (1.5 gives 2, 1.25 gives 1), so each field
    // pixel is a hard-edged square of device pixels; lengths in CSS pixels follow from it.
    function layOut() {
        var ratio = window.devicePixelRatio || 1;
        var factor = Math.max(1, Math.round(ratio));
        function length(pixels) {
            return pixels * factor / ratio + "px";
        }
        box.style.width = length(facts.clientWidth);
        box.style.height = length(facts.clientHeight);
        canvas.style.left = canvas.style.top = length(facts.margin);
        canvas.style.width = canvas.style.height = length(facts.fieldSize);
        // Zooming, or moving the window to another screen, changes the scale.
        matchMedia("(resolution: " + ratio + "dppx)")
            .addEventListener("change", layOut, {once: true});
    }

    function keyDown(event) {
        var code = event.code;
        var bytes = Math.min(code.length, facts.keyCodeBytes);
        for (var i = 0; i < bytes; ++i) {
            HEAPU8[facts.keyCode + i] = code.charCodeAt(i) & 0x7f;
        }
        var own = _zorveni_key_down(facts.form, bytes);
        // The game's keys must not scroll the page or go back in its history. With Ctrl or
        // Meta held they are the browser's shortcuts too (Ctrl+W), and those stay the browser's.
        if (own && !event.ctrlKey && !event.metaKey) {
            event.preventDefault();
        }
    }

    function focusField() {
        canvas.focus({preventScroll: true});
    }

    return {
        attach: function (pageFacts) {
            facts = pageFacts;
            document.title = facts.caption;
            canvas.width = canvas.height = facts.fieldSize;
            // The field's pixels in the module's memory, seen by the canvas without a copy.
            field = new ImageData(
                new Uint8ClampedArray(HEAPU8.buffer, facts.pixels,
                                      facts.fieldSize * facts.fieldSize * 4),
                facts.fieldSize, facts.fieldSize);
            layOut();
            addEventListener("keydown", keyDown);
            box.addEventListener("click", focusField);
            focusField();
        },
        put: function (x, y, width, height) {
            context.putImageData(field, 0, 0, x, y, width, height);
        }
    };
})();
