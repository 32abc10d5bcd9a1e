// Gamepads of the browser's standard mapping, each its player's keys: the module seats them
// (the first red, the second green, pads alike told apart by the order they come in) and knows
// their buttons. Read once an animation frame while one is connected and the page shown, with
// no frame asked for while none is, and on their events. A pad of another mapping is left alone:
// its buttons could be anything. The module knows a pad by its id (its make and model), so a pad
// back gets its player back in whichever slot it comes.

export function listenToPads(page, facts, errorBox) {
    if (!navigator.getGamepads) {
        return;
    }
    var redMark = document.getElementById("RedMark");
    var greenMark = document.getElementById("GreenMark");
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
                             !errorBox.shown();
                if (errorBox.shown() && buttons & ~known.buttons & facts.padStart) {
                    errorBox.close();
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
            redMark.hidden = !(players & 1);
            greenMark.hidden = !(players & 2);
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
    // A pad the browser showed before the module ran (by a press then, on the title the page
    // shows first) is its player's from now on, what it holds only held.
    readPads(true);
    watchPads();
}
