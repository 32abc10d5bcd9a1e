// Full screen from the page, where the browser has the Fullscreen API and the page is not full
// screen already (a home screen's app opened so): a button beside start that goes in and out,
// only when a player asks. It takes no room from the field: the strip it is in is there anyway.

export function fullScreenOffered() {
    return document.fullscreenEnabled === true && !matchMedia("(display-mode: fullscreen)").matches;
}

export function listenToFullScreen(page) {
    page.fullScreen.addEventListener("click", function () {
        if (document.fullscreenElement) {
            document.exitFullscreen().catch(function () {});
        } else {
            // Refused (no user gesture the browser counts, a policy): the page stays as it is.
            document.documentElement.requestFullscreen({navigationUI: "hide"})
                .catch(function () {});
        }
    });
}
