// The window's box at the largest whole factor of device pixels per field pixel that fits,
// clear of a notch, and the players' touch controls in the strips beside it once a touch has
// shown them. Laid out from the start, before the module: the box's sizes in field pixels
// (ZorveniBox's clientWidth, clientHeight, margin and fieldSize) are put in by the build, from
// the program's own numbers.
import {fullScreenOffered} from "./full_screen.js";

var ClientWidth = ZorveniBox.clientWidth, ClientHeight = ZorveniBox.clientHeight;
var Margin = ZorveniBox.margin, FieldSize = ZorveniBox.fieldSize;

// Touch targets: at least the side the phone platforms recommend, and apart enough that a
// thumb on one misses its neighbour; the pads and buttons at least Edge from the screen's
// edges and from the window's box, and the box Edge from the edges the pads are not at.
// CSS pixels.
var Least = 44, Apart = 8, Edge = 4;
var CellMost = 72, ButtonMost = 56; // a pad's button (a third of the pad), a menu button
// A player's band beside the box holds the smallest pad: three buttons and the gaps between.
var BandLeast = 3 * Least + 2 * Apart + 2 * Edge;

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
// Going full screen, where the browser can, beside start. The area, and left and top in it,
// start at its corner (x, y).
function placeControls(page, portrait, x, y, width, height, left, top, boxWidth, boxHeight) {
    var length = portrait ? width : height;
    var near = portrait ? top : left; // the depth of the strip before the box
    var far = portrait ? top + boxHeight : left + boxWidth; // where the strip after it starts
    var end = portrait ? height : width;
    var greenButtons = page.fullScreen.hidden ? [page.start] : [page.start, page.fullScreen];
    placeStrip(portrait, page.redPad, [page.faster, page.slower], x, y, length, near, true);
    placeStrip(portrait, page.greenPad, greenButtons, x + (portrait ? 0 : far),
               y + (portrait ? far : 0), length, end - far, false);
}

// What of the window a notch, rounded corners or a home indicator may cover (the page is laid
// out under them, viewport-fit=cover): CSS pixels on each side, the style's env() values.
function safeArea() {
    var style = getComputedStyle(document.documentElement);
    function inset(side) {
        return parseFloat(style.getPropertyValue("--inset-" + side)) || 0;
    }
    return {top: inset("top"), right: inset("right"), bottom: inset("bottom"),
            left: inset("left")};
}

export function makeLayout(page) {
    var touchShown = false;
    var scaleWatched = 0; // the scale scaleQuery matches
    var scaleQuery = null;

    // Lengths in CSS pixels follow from the whole factor; the box centred on a whole device
    // pixel, so each field pixel is a hard-edged square.
    function layOut() {
        var ratio = window.devicePixelRatio || 1;
        // The window's size clear of what covers it; the page has no scroll bar.
        var clear = safeArea();
        var width = innerWidth - clear.left - clear.right;
        var height = innerHeight - clear.top - clear.bottom;
        var portrait = height >= width;
        var spareWidth = 0, spareHeight = 0;
        if (touchShown) {
            spareWidth = portrait ? 2 * Edge : 2 * BandLeast;
            spareHeight = portrait ? 2 * BandLeast : 2 * Edge;
        }
        var factor = Math.max(1, Math.floor(Math.min(
            (width - spareWidth) * ratio / ClientWidth,
            (height - spareHeight) * ratio / ClientHeight)));
        function css(devicePixels) {
            return devicePixels / ratio;
        }
        var boxWidth = css(ClientWidth * factor);
        var boxHeight = css(ClientHeight * factor);
        var left = css(Math.floor(clear.left * ratio +
                                  Math.max(0, (width * ratio - ClientWidth * factor) / 2)));
        var top = css(Math.floor(clear.top * ratio +
                                 Math.max(0, (height * ratio - ClientHeight * factor) / 2)));
        place(page.box, left, top, boxWidth, boxHeight);
        var margin = css(Margin * factor);
        var size = css(FieldSize * factor);
        place(page.canvas, margin, margin, size, size);
        if (touchShown) {
            placeControls(page, portrait, clear.left, clear.top, width, height, left - clear.left,
                          top - clear.top, boxWidth, boxHeight);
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
        page.fullScreen.hidden = !fullScreenOffered();
        layOut();
    }

    return {
        layOut: layOut,
        showTouchControls: showTouchControls,
        touchShown: function () { return touchShown; }
    };
}
