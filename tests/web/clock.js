// A clock for the page's interval timers that the test holds: it runs on the browser's own
// timers until paused (zorveniClock.pause()), then only as far as zorveniClock.advance(ms)
// takes it, each timer called at its due time in order, performance.now() telling that time.
// For browsers with no virtual time of their own; installed before the page's scripts.
(function () {
    "use strict";
    const realSetInterval = window.setInterval, realClearInterval = window.clearInterval;
    const realNow = performance.now.bind(performance);
    const timers = new Map(); // the page's id: {call, period, due, real}
    let nextId = 1, paused = false, now = 0;

    function run(timer) {
        timer.due += timer.period;
        timer.call();
    }
    window.setInterval = function (call, period) {
        if (typeof call !== "function") {
            return realSetInterval.apply(window, arguments); // a string: the policy's to judge
        }
        const id = nextId++;
        const timer = {call: call, period: Math.max(1, Number(period) || 0), real: 0};
        timer.due = (paused ? now : realNow()) + timer.period;
        if (!paused) {
            timer.real = realSetInterval(function () { run(timer); }, timer.period);
        }
        timers.set(id, timer);
        return id;
    };
    window.clearInterval = function (id) {
        const timer = timers.get(id);
        if (timer === undefined) {
            return realClearInterval(id);
        }
        if (timer.real) {
            realClearInterval(timer.real);
        }
        timers.delete(id);
    };
    performance.now = function () {
        return paused ? now : realNow();
    };
    window.zorveniClock = {
        pause: function () {
            now = realNow();
            paused = true;
            timers.forEach(function (timer) {
                realClearInterval(timer.real);
                timer.real = 0;
                timer.due = Math.max(timer.due, now);
            });
        },
        advance: function (milliseconds) {
            const target = now + milliseconds;
            for (;;) {
                let next = null;
                timers.forEach(function (timer) {
                    if (timer.due <= target && (next === null || timer.due < next.due)) {
                        next = timer;
                    }
                });
                if (next === null) {
                    break;
                }
                now = next.due;
                run(next);
            }
            now = target;
        }
    };
})();
