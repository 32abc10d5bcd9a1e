// Keeps what the test program prints and how it ends, for run_suites.py to read.
var suitesResult = {output: [], status: null};
var Module = {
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
