// The page around the module: lays the window's client area out at the largest whole number
// of device pixels per field pixel that fits, with the players' touch controls at their ends
// of the screen; puts the field's changed rectangles on the canvas, and its texts where screen
// readers say them; hands every key, every touch on a control and every gamepad's press to the
// game; keeps the screen awake while a game runs; and shows the platform's error box. Runs
// after the page's markup and starts the module after the first frame, so that the box shows,
// laid out, with the title field the build drew, from that frame, and a module that fails says
// so.
import {makeLayout} from "./layout.js";
import {makePageCalls} from "./page_calls.js";
import {runModuleAfterFirstFrame} from "./module_script.js";
import {registerAppWorker} from "./register_worker.js";

document.documentElement.className = "Scripted";

function pageElements() {
    var page = {};
    ["box:Form1", "canvas:Image1", "title:TitleField", "redPad:RedPad", "greenPad:GreenPad",
     "start:StartButton", "faster:FasterButton", "slower:SlowerButton",
     "fullScreen:FullScreenButton", "texts:FieldTexts"].forEach(
        function (pair) {
            var names = pair.split(":");
            page[names[0]] = document.getElementById(names[1]);
        });
    return page;
}

var page = pageElements();
var layout = makeLayout(page);
if (matchMedia("(any-pointer: coarse)").matches) {
    layout.showTouchControls();
} else {
    layout.layOut();
}
addEventListener("resize", layout.layOut);

var calls = makePageCalls(page, layout);

// The box shows once its title is drawn (or its image has failed), and the module's script
// runs once a frame has shown it; so whatever the module puts comes after that frame.
function showBox() {
    page.box.style.visibility = "visible";
    runModuleAfterFirstFrame();
}

// The title field the build drew, on the canvas as the box first shows: the module draws the
// same pixels over it once it runs. Its image may still be loading here (Firefox and WebKit
// load even a data: URL later): the box then shows once it has, or has failed to.
function drawTitle() {
    page.canvas.getContext("2d").drawImage(page.title, 0, 0);
    showBox();
}
if (!page.title.complete) {
    page.title.addEventListener("load", drawTitle);
    page.title.addEventListener("error", showBox);
} else if (page.title.naturalWidth > 0) {
    drawTitle();
} else {
    showBox();
}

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
