// Gamepads of the browser's standard mapping, each its player's keys (through the module's
// seats: the first red, the second green). Read once an animation frame while one is
// connected and the page shown, with no frame asked for while none is, and on their events.
// A pad of another mapping is left alone: its buttons could be anything. The browser puts a
// pad in its lowest free slot, so a pad is known by its id (its make and model) and, among
// pads of one id, by the lowest number the others leave: a pad back gets its player back.
var PadStart = 16;
// The standard mapping's buttons as the module's: the d-pad, Start and the back button,
// the shoulders.
var PadButtons = [12, 1, 13, 2, 14, 4, 15, 8, 9, PadStart, 8, PadStart, 4, 32, 5, 64];
var PadGone = 0, PadHeld = 1, PadCame = 2;

export function listenToPads(page, facts, errorBox) {
    if (!navigator.getGamepads) {
        return;
    }
    var redMark = document.getElementById("RedMark");
    var greenMark = document.getElementById("GreenMark");
    var padNames = []; // every pad's id and number seen: its identity is its place here
    var pads = []; // by the browser's slot: {id, number, identity, buttons, x, y, player}
    var padFrame = 0;
    var padPlayers = 0; // the players whose marks show, a bit each

    function padCame(id) {
        var number = 0;
        while (pads.some(function (pad) { return pad.id === id && pad.number === number; })) {
            ++number;
        }
        var name = number + " " + id;
        var identity = padNames.indexOf(name);
        return {id: id, number: number, buttons: -1, x: 0, y: 0, player: -1,
                identity: identity >= 0 ? identity : padNames.push(name) - 1};
    }

    // Hands the module each pad's change since the last reading. What a pad holds acts unless
    // quiet, the page hidden or its error box shown (whose Start closes it, as Space does).
    // Each player's mark shows while its pad is connected.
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
                _zorveni_pad(facts.form, known.identity, PadGone, 0, 0, 0, 0);
                delete pads[slot];
                known = null;
            }
            if (pad === null) {
                continue;
            }
            var reading = known ? PadHeld : PadCame;
            known = known || (pads[slot] = padCame(pad.id));
            var buttons = 0;
            for (var i = 0; i < PadButtons.length; i += 2) {
                var button = pad.buttons[PadButtons[i]];
                buttons |= button && button.pressed ? PadButtons[i + 1] : 0;
            }
            var x = pad.axes[0] || 0, y = pad.axes[1] || 0;
            if (buttons !== known.buttons || x !== known.x || y !== known.y) {
                var acts = !quiet && document.visibilityState === "visible" && !errorBox.shown();
                if (errorBox.shown() && buttons & ~known.buttons & PadStart) {
                    errorBox.close();
                }
                known.buttons = buttons;
                known.x = x;
                known.y = y;
                known.player = _zorveni_pad(facts.form, known.identity, reading, buttons, x, y,
                                            acts ? 1 : 0);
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
