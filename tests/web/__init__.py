"""The page's tests in headless Chromium and headless Firefox."""
