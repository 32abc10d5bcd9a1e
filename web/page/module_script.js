// The module's script is kept in the page as text and run only once the next frame (the page
// calls this as the box with its title shows) is painted: run while the document was read, it
// held the first frame back (WebKit paints a page like this one only once the whole document
// is read, and the script is most of it). A page opened hidden has no frames until it shows,
// and runs it once the document is read.
export function runModuleAfterFirstFrame() {
    function run() {
        var script = document.createElement("script");
        script.textContent = document.getElementById("ModuleScript").textContent;
        document.body.appendChild(script);
    }
    function whenRead() {
        if (document.visibilityState === "visible") {
            requestAnimationFrame(function () {
                setTimeout(run, 0); // after the frame's paint, not before it
            });
        } else {
            run();
        }
    }
    if (document.readyState === "loading") {
        document.addEventListener("DOMContentLoaded", whenRead);
    } else {
        whenRead();
    }
}
