"""The test scripts' packages, imported from the top of the source tree (run a script with
"python3 -m tests.e2e.play_test ..." there, or with PYTHONPATH set to it): the shared helpers,
the end-to-end scripts and the page's tests in the browsers."""
