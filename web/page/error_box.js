// The platform's error box: modal, under the window's caption, closed by OK (or its keys);
// closed, it gives the field the keyboard back.
import {focusField} from "./keys.js";

export function makeErrorBox(page) {
    // Its markup follows the page's script: found once the module has started.
    page.errorBox = document.getElementById("ErrorBox");
    page.errorCaption = document.getElementById("ErrorCaption");
    page.errorText = document.getElementById("ErrorText");
    page.errorOk = document.getElementById("ErrorOk");
    function close() {
        page.errorBox.hidden = true;
        focusField(page);
    }
    page.errorOk.addEventListener("click", close);
    return {
        show: function (caption, message) {
            page.errorCaption.textContent = caption;
            page.errorText.textContent = message;
            page.errorBox.hidden = false;
            page.errorOk.focus({preventScroll: true});
        },
        close: close,
        shown: function () { return !page.errorBox.hidden; }
    };
}
