// Keeps what the test program prints and how it ends, for run_suites.py to read.
// The build bundles this script into a function of its own: what the module, the test program
// and run_suites.py find by name goes on window.
window.suitesResult = {output: [], status: null};
window.Module = {
    // GoogleTest's flags, from the page's query: ?arg=--gtest_filter=...
    arguments: new URLSearchParams(location.search).getAll("arg"),
    print: function (line) { suitesResult.output.push(line); },
    printErr: function (line) { suitesResult.output.push(line); },
    onExit: function (status) { suitesResult.status = status; },
    onAbort: function (what) {
        suitesResult.output.push("aborted: " + what);
        suitesResult.status = "aborted";
    }
};

// The clock's tests have the browser refuse its interval timers while refuseTimers is set, as
// the game's page is tested with a refusing timer: setInterval then gives no timer (0).
window.refuseTimers = false;
var browserSetInterval = window.setInterval;
window.setInterval = function () {
    return refuseTimers ? 0 : browserSetInterval.apply(window, arguments);
};
