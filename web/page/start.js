// The page around the module: lays the window's client area out at the largest whole number
// of device pixels per field pixel that fits, with the players' touch controls at their ends
// of the screen; puts the field's changed rectangles on the canvas, and its texts where screen
// readers say them; hands every key, every touch on a control and every gamepad's press to the
// game; keeps the screen awake while a game runs; and shows the platform's error box. Runs
// before the module, so that a module that fails says so.
import {registerAppWorker} from "./register_worker.js";
import {makePageCalls} from "./page_calls.js";

document.documentElement.className = "Scripted";

var calls = makePageCalls();

// Before the game started, the browser could not run the module: the page says what the
// game needs. After, the module stopped, and the error box says why.
function failed() {
    document.documentElement.classList.add("Failed");
}

// The module's script finds both by these names.
window.zorveniPage = calls;
// The module compiles its wasm (Module.wasmBinary, put in by the build) in the background.
window.Module = {
    onAbort: function (what) {
        if (calls.attached()) {
            calls.errorBox(document.title, "Aborted(" + what + ")");
        } else {
            failed();
        }
    },
    onRuntimeInitialized: function () {
        _zorveni_start();
    }
};

registerAppWorker();

addEventListener("error", function () {
    if (!calls.attached()) {
        failed();
    }
});
