// The keyboard: every key to the game, the field keeping the focus, the browser's own
// shortcuts left to it.

// The field has the keyboard; it scrolls nothing into view when it takes it.
export function focusField(page) {
    page.canvas.focus({preventScroll: true});
}

export function makeKeys(page, facts, errorBox) {
    // One press of the key with this KeyboardEvent.code; true if it is one of the game's own.
    function press(code) {
        var bytes = Math.min(code.length, facts.keyCodeBytes);
        for (var i = 0; i < bytes; ++i) {
            HEAPU8[facts.keyCode + i] = code.charCodeAt(i) & 0x7f;
        }
        return _zorveni_key_down(facts.form, bytes) !== 0;
    }

    function keyDown(event) {
        var shortcut = event.ctrlKey || event.metaKey;
        var functionKey = /^F\d+$/.test(event.key);
        if (errorBox.shown()) {
            // The box is modal: its keys close it, the game gets none.
            if (!shortcut && !event.altKey && !functionKey) {
                event.preventDefault();
                if (event.key === "Enter" || event.key === " " || event.key === "Escape") {
                    errorBox.close();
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

    return {press: press, keyDown: keyDown};
}
