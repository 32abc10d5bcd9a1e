// The page around the module: lays the window's client area out at the largest whole number
// of device pixels per field pixel that fits, with the players' touch controls at their ends
// of the screen; puts the field's changed rectangles on the canvas, and its texts where screen
// readers say them; hands every key, every touch on a control and every gamepad's press to the
// game; keeps the screen awake while a game runs; and shows the platform's error box. Runs
// before the module, so that a module that fails says so.
document.documentElement.className = "Scripted";

// The module compiles its wasm (Module.wasmBinary, put in by the build) in the background.
var Module = {
    onAbort: function (what) {
        zorveniPage.aborted(what);
    },
    onRuntimeInitialized: function () {
        _zorveni_start();
    }
};

var zorveniPage = (function () {
    "use strict";
    // Touch targets: at least the side the phone platforms recommend, and apart enough that a
    // thumb on one misses its neighbour; the pads and buttons at least Edge from the screen's
    // edges and from the window's box, and the box Edge from the edges the pads are not at.
    // CSS pixels.
    var Least = 44, Apart = 8, Edge = 4;
    var CellMost = 72, ButtonMost = 56; // a pad's button (a third of the pad), a menu button
    // A player's band beside the box holds the smallest pad: three buttons and the gaps between.
    var BandLeast = 3 * Least + 2 * Apart + 2 * Edge;

    var facts = null;
    var field = null;
    var context = null;
    var page = {};
    var touchShown = false;
    var scaleWatched = 0; // the scale scaleQuery matches
    var scaleQuery = null;
    var running = false;
    var wakeLock = null;
    var askingForLock = false;
    var pressedByPointer = []; // touches' targets pressed, their touchstart yet to come

    // Before the game started, the browser could not run the module: the page says what the
    // game needs. After, the module stopped, and the error box says why.
    function failed() {
        document.documentElement.classList.add("Failed");
    }
    function aborted(what) {
        if (facts === null) {
            failed();
        } else {
            showErrorBox(document.title, "Aborted(" + what + ")");
        }
    }
    addEventListener("error", function () {
        if (facts === null) {
            failed();
        }
    });

    function clamp(value, least, most) {
        return Math.max(least, Math.min(most, value));
    }

    function place(element, x, y, width, height) {
        var style = element.style;
        style.left = x + "px";
        style.top = y + "px";
        style.width = width + "px";
        style.height = height + "px";
    }

    // One player's strip of the screen beside the box, length along it and depth across: the
    // menu buttons side by side across it, at its start or its end, and the pad in its middle
    // or, in landscape, at the other end. In portrait the strips are the bands above and below
    // the box, along them rightwards; in landscape the columns beside it, along them downwards.
    function placeStrip(portrait, pad, buttons, x, y, length, depth, atEnd) {
        var cell = clamp(Math.floor((Math.min(depth - 2 * Edge, length - 2 * (Least + 2 * Apart)) -
                                     2 * Apart) / 3), Least, CellMost);
        var padSize = 3 * cell + 2 * Apart;
        var side = (length - padSize) / 2; // beside the pad, at each end
        var button = clamp(Math.floor(Math.min(side - 2 * Apart, (depth - 2 * Edge - Apart) / 2)),
                           Least, ButtonMost);
        function put(element, along, across, size) {
            if (portrait) {
                place(element, x + along, y + across, size, size);
            } else {
                place(element, x + across, y + along, size, size);
            }
        }
        put(pad, portrait ? side : atEnd ? Edge : length - Edge - padSize, (depth - padSize) / 2,
            padSize);
        pad.style.fontSize = Math.round(cell * 0.45) + "px";
        var along = atEnd ? length - (side + button) / 2 : (side - button) / 2;
        var across = (depth - buttons.length * button - (buttons.length - 1) * Apart) / 2;
        buttons.forEach(function (element, i) {
            put(element, along, across + i * (button + Apart), button);
        });
    }

    // Red's pad on the side of the box's top edge, where red's rider starts, and green's on the
    // bottom's; faster and slower at the end of red's strip, start at the start of green's:
    // the screen's top right and bottom left in portrait, bottom left and top right in
    // landscape, each pad towards its player's edge.
    function placeControls(portrait, width, height, left, top, boxWidth, boxHeight) {
        var length = portrait ? width : height;
        var near = portrait ? top : left; // the depth of the strip before the box
        var far = portrait ? top + boxHeight : left + boxWidth; // where the strip after it starts
        var end = portrait ? height : width;
        placeStrip(portrait, page.redPad, [page.faster, page.slower], 0, 0, length, near, true);
        placeStrip(portrait, page.greenPad, [page.start], portrait ? 0 : far, portrait ? far : 0,
                   length, end - far, false);
    }

    // The largest whole factor of device pixels per field pixel that fits beside the
    // controls, so each field pixel is a hard-edged square; the box centred on a whole device
    // pixel. Lengths in CSS pixels follow from it.
    function layOut() {
        var ratio = window.devicePixelRatio || 1;
        // The window's size; the page has no scroll bar.
        var width = innerWidth;
        var height = innerHeight;
        var portrait = height >= width;
        var spareWidth = 0, spareHeight = 0;
        if (touchShown) {
            spareWidth = portrait ? 2 * Edge : 2 * BandLeast;
            spareHeight = portrait ? 2 * BandLeast : 2 * Edge;
        }
        var factor = Math.max(1, Math.floor(Math.min(
            (width - spareWidth) * ratio / facts.clientWidth,
            (height - spareHeight) * ratio / facts.clientHeight)));
        function css(devicePixels) {
            return devicePixels / ratio;
        }
        var boxWidth = css(facts.clientWidth * factor);
        var boxHeight = css(facts.clientHeight * factor);
        var left = css(Math.max(0, Math.floor((width * ratio - facts.clientWidth * factor) / 2)));
        var top = css(Math.max(0, Math.floor((height * ratio - facts.clientHeight * factor) / 2)));
        place(page.box, left, top, boxWidth, boxHeight);
        var margin = css(facts.margin * factor);
        var size = css(facts.fieldSize * factor);
        place(page.canvas, margin, margin, size, size);
        if (touchShown) {
            placeControls(portrait, width, height, left, top, boxWidth, boxHeight);
        }
        watchScale(ratio);
    }

    // Zooming, or moving the window to another screen, changes the scale: one listener at a
    // time, for the scale of the last layout.
    function watchScale(ratio) {
        if (ratio !== scaleWatched) {
            if (scaleQuery !== null) {
                scaleQuery.removeEventListener("change", layOut);
            }
            scaleWatched = ratio;
            scaleQuery = matchMedia("(resolution: " + ratio + "dppx)");
            scaleQuery.addEventListener("change", layOut);
        }
    }

    function showTouchControls() {
        touchShown = true;
        [page.redPad, page.greenPad, page.start, page.faster, page.slower].forEach(
            function (element) { element.hidden = false; });
        layOut();
    }

    // One press of the key with this KeyboardEvent.code; true if it is one of the game's own.
    function press(code) {
        var bytes = Math.min(code.length, facts.keyCodeBytes);
        for (var i = 0; i < bytes; ++i) {
            HEAPU8[facts.keyCode + i] = code.charCodeAt(i) & 0x7f;
        }
        return _zorveni_key_down(facts.form, bytes) !== 0;
    }

    function focusField() {
        page.canvas.focus({preventScroll: true});
    }

    function closeErrorBox() {
        page.errorBox.hidden = true;
        focusField();
    }

    function keyDown(event) {
        var shortcut = event.ctrlKey || event.metaKey;
        var functionKey = /^F\d+$/.test(event.key);
        if (!page.errorBox.hidden) {
            // The box is modal: its keys close it, the game gets none.
            if (!shortcut && !event.altKey && !functionKey) {
                event.preventDefault();
                if (event.key === "Enter" || event.key === " " || event.key === "Escape") {
                    closeErrorBox();
                }
            }
            return;
        }
        var code = event.code;
        // The keypad's 8, 4, 6 and 2 with Num Lock off are the arrows, as in the desktop
        // windows; with Num Lock on they are digits, and no key of the game.
        if (/^Numpad[2468]$/.test(code) && /^Arrow/.test(event.key)) {
            code = event.key;
        }
        var own = press(code);
        // The game's keys must not scroll the page or go back in its history. With Ctrl or
        // Meta held they are the browser's shortcuts too (Ctrl+W), and those stay the browser's.
        // Tab would take the focus away, and / and ' open some browsers' quick find.
        var takesFocus = !event.altKey && (code === "Tab" || event.key === "/" ||
                                           event.key === "'");
        if ((own || takesFocus) && !shortcut) {
            event.preventDefault();
        }
    }

    // A touch, or a click, on a control is one press of its key; a touch in one player's pad
    // is that player's alone, whatever other fingers do. The first touch shows the controls.
    function pressControl(target) {
        var control = target.closest ? target.closest("[data-code]") : null;
        if (control !== null && page.errorBox.hidden && !control.hidden) {
            press(control.dataset.code);
            return true;
        }
        return false;
    }

    function pointerDown(event) {
        var touch = event.pointerType === "touch";
        if (touch && !touchShown) {
            showTouchControls();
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
        if (page.errorBox.hidden) {
            focusField();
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

    // A click anywhere gives the field the keyboard back, and no click takes it away.
    function mouseDown(event) {
        if (page.errorBox.hidden) {
            event.preventDefault();
            focusField();
        }
    }

    // The Screen Wake Lock where the browser has it: held while a game runs and the page is
    // shown; asked for again when a hidden page with a game running is shown again.
    function keepAwake() {
        if (!navigator.wakeLock) {
            return;
        }
        var wanted = running && document.visibilityState === "visible";
        if (wanted && wakeLock === null && !askingForLock) {
            askingForLock = true;
            navigator.wakeLock.request("screen").then(function (lock) {
                askingForLock = false;
                wakeLock = lock;
                lock.addEventListener("release", function () {
                    if (wakeLock === lock) {
                        wakeLock = null;
                    }
                });
                keepAwake(); // the game may have ended meanwhile
            }, function () {
                askingForLock = false; // refused: the screen may sleep, nothing else changes
            });
        } else if (!wanted && wakeLock !== null) {
            var lock = wakeLock;
            wakeLock = null;
            lock.release();
        }
    }

    function showErrorBox(caption, message) {
        page.errorCaption.textContent = caption;
        page.errorText.textContent = message;
        page.errorBox.hidden = false;
        page.errorOk.focus({preventScroll: true});
    }

    // Gamepads of the browser's standard mapping, each its player's keys: the module seats
    // them (the first red, the second green, pads alike told apart by the order they come in)
    // and knows their buttons. Read once an animation frame while one is connected and the
    // page shown, with no frame asked for while none is, and on their events. A pad of another
    // mapping is left alone: its buttons could be anything. The module knows a pad by its id
    // (its make and model), so a pad back gets its player back in whichever slot it comes.
    var pads = []; // by the browser's slot: {id, number (the module's), buttons, x, y, player}
    var padFrame = 0;
    var padPlayers = 0; // the players whose marks show, a bit each

    function padCame(id) {
        var bytes = Math.min(id.length, facts.padNameBytes);
        for (var i = 0; i < bytes; ++i) {
            HEAPU8[facts.padName + i] = id.charCodeAt(i) & 0xff;
        }
        return {id: id, number: _zorveni_pad_came(facts.form, bytes), buttons: -1, x: 0, y: 0,
                player: -1};
    }

    // Hands the module each pad's change since the last reading: its buttons pressed, a bit
    // each, and the left stick. The page is active unless quiet, hidden or its error box is
    // shown (whose Start closes it, as Space does). Each player's mark shows while its pad is
    // connected.
    function readPads(quiet) {
        var found = navigator.getGamepads();
        var players = 0;
        for (var slot = 0; slot < Math.max(found.length, pads.length); ++slot) {
            var pad = found[slot];
            var known = pads[slot];
            if (!pad || !pad.connected || pad.mapping !== "standard") {
                pad = null;
            }
            if (known && (pad === null || pad.id !== known.id)) {
                _zorveni_pad_gone(facts.form, known.number);
                delete pads[slot];
                known = null;
            }
            if (pad === null) {
                continue;
            }
            known = known || (pads[slot] = padCame(pad.id));
            var buttons = 0;
            for (var i = 0; i < Math.min(pad.buttons.length, 32); ++i) {
                buttons |= pad.buttons[i].pressed ? 1 << i : 0;
            }
            var x = pad.axes[0] || 0, y = pad.axes[1] || 0;
            if (buttons !== known.buttons || x !== known.x || y !== known.y) {
                var active = !quiet && document.visibilityState === "visible" &&
                             page.errorBox.hidden;
                if (!page.errorBox.hidden && buttons & ~known.buttons & facts.padStart) {
                    closeErrorBox();
                }
                known.buttons = buttons;
                known.x = x;
                known.y = y;
                known.player = _zorveni_pad(facts.form, known.number, buttons, x, y,
                                            active ? 1 : 0);
            }
            players |= known.player >= 0 ? 1 << known.player : 0;
        }
        if (players !== padPlayers) {
            padPlayers = players;
            page.redMark.hidden = !(players & 1);
            page.greenMark.hidden = !(players & 2);
        }
    }

    // Reads the pads at the next frame while one is connected and the page shown.
    function watchPads() {
        var shown = document.visibilityState === "visible";
        if (shown && padFrame === 0 && pads.some(Boolean)) {
            padFrame = requestAnimationFrame(padFrameDue);
        } else if (!shown && padFrame !== 0) {
            cancelAnimationFrame(padFrame);
            padFrame = 0;
        }
    }

    function padFrameDue() {
        padFrame = 0;
        readPads(false);
        watchPads();
    }

    function listenToPads() {
        if (!navigator.getGamepads) {
            return;
        }
        page.redMark = document.getElementById("RedMark");
        page.greenMark = document.getElementById("GreenMark");
        function padEvent() {
            readPads(false);
            watchPads();
        }
        addEventListener("gamepadconnected", padEvent);
        addEventListener("gamepaddisconnected", padEvent);
        // What a pad held while the page was hidden presses nothing once it is shown.
        document.addEventListener("visibilitychange", function () {
            if (document.visibilityState === "visible") {
                readPads(true);
            }
            watchPads();
        });
    }

    return {
        aborted: aborted,
        attach: function (pageFacts) {
            facts = pageFacts;
            ["box:Form1", "canvas:Image1", "redPad:RedPad", "greenPad:GreenPad",
             "start:StartButton", "faster:FasterButton", "slower:SlowerButton",
             "errorBox:ErrorBox", "errorCaption:ErrorCaption", "errorText:ErrorText",
             "errorOk:ErrorOk", "texts:FieldTexts"].forEach(
                function (pair) {
                    var names = pair.split(":");
                    page[names[0]] = document.getElementById(names[1]);
                });
            context = page.canvas.getContext("2d");
            page.canvas.width = page.canvas.height = facts.fieldSize;
            // The field's pixels in the module's memory, seen by the canvas without a copy.
            field = new ImageData(
                new Uint8ClampedArray(HEAPU8.buffer, facts.pixels,
                                      facts.fieldSize * facts.fieldSize * 4),
                facts.fieldSize, facts.fieldSize);
            if (matchMedia("(any-pointer: coarse)").matches) {
                showTouchControls();
            } else {
                layOut();
            }
            page.box.style.visibility = "visible";
            focusField();
            addEventListener("resize", layOut);
            addEventListener("keydown", keyDown);
            addEventListener("pointerdown", pointerDown);
            addEventListener("touchstart", touchStart, {passive: false});
            addEventListener("mousedown", mouseDown);
            addEventListener("contextmenu", function (event) { event.preventDefault(); });
            document.addEventListener("visibilitychange", keepAwake);
            page.errorOk.addEventListener("click", closeErrorBox);
            listenToPads();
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
        gameRuns: function (runs) {
            if (runs !== running) {
                running = runs;
                keepAwake();
            }
        },
        errorBox: showErrorBox
    };
})();
