#!/usr/bin/python3
"""A bare browser around WebKitGTK for WebKitWebDriver to drive, in place of MiniBrowser: it keeps a
profile on disk between windows (storage, the service worker), writes what the page's console says
to a file, runs the tests' scripts before the page's own, and has no toolbar, so that the window is
the page's viewport.

    webkit_browser.py --automation --profile DIR --console FILE [--init FILE] [--scale N] [--no-webgl] [--no-script]
"""
import argparse
import json
import os
import sys

# The page forwards its console here, line by line: what it logs, its uncaught errors.
CONSOLE_SCRIPT = r"""
(() => {
  const post = (type, text) => {
    try { window.webkit.messageHandlers.footclinicConsole.postMessage(JSON.stringify({ type, text })); } catch (e) {}
  };
  for (const type of ['log', 'info', 'warn', 'error', 'debug']) {
    const original = console[type].bind(console);
    console[type] = (...args) => { post(type, args.map(String).join(' ')); original(...args); };
  }
  window.addEventListener('error', (e) => post('pageerror', e.message));
  window.addEventListener('unhandledrejection', (e) => post('pageerror', String(e.reason && e.reason.message || e.reason)));
})();
"""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--automation', action='store_true')
    parser.add_argument('--profile', required=True)
    parser.add_argument('--console', required=True)
    parser.add_argument('--init')
    parser.add_argument('--scale', type=int, default=1)
    parser.add_argument('--no-webgl', action='store_true')
    parser.add_argument('--no-script', action='store_true')
    args, _ = parser.parse_known_args()

    # The screen's density: GDK reads it once, before the toolkit starts.
    os.environ['GDK_SCALE'] = str(args.scale)
    os.environ.setdefault('GDK_BACKEND', 'x11')
    import gi
    gi.require_version('Gtk', '3.0')
    gi.require_version('WebKit2', '4.1')
    from gi.repository import Gtk, WebKit2

    data = WebKit2.WebsiteDataManager(base_data_directory=os.path.join(args.profile, 'data'),
                                      base_cache_directory=os.path.join(args.profile, 'cache'))
    context = WebKit2.WebContext(website_data_manager=data)
    context.set_automation_allowed(True)
    log = open(args.console, 'a', buffering=1, encoding='utf-8')
    init = open(args.init, encoding='utf-8').read() if args.init else ''
    windows = []

    def new_view(*_):
        content = WebKit2.UserContentManager()
        content.register_script_message_handler('footclinicConsole')
        content.connect('script-message-received::footclinicConsole',
                        lambda _m, result: log.write(result.get_js_value().to_string() + '\n'))
        for source in (CONSOLE_SCRIPT, init):
            if source:
                content.add_script(WebKit2.UserScript.new(
                    source, WebKit2.UserContentInjectedFrames.TOP_FRAME,
                    WebKit2.UserScriptInjectionTime.START, None, None))
        settings = WebKit2.Settings(enable_webgl=not args.no_webgl, enable_javascript=not args.no_script, enable_write_console_messages_to_stdout=False,
                                    enable_developer_extras=False)
        view = WebKit2.WebView(web_context=context, user_content_manager=content, settings=settings,
                               is_controlled_by_automation=True)
        window = Gtk.Window()
        window.set_default_size(800, 600)
        window.add(view)
        window.connect('destroy', lambda w: (windows.remove(w), windows or Gtk.main_quit()))
        view.connect('close', lambda v: v.get_toplevel().destroy())
        windows.append(window)
        window.show_all()
        return view

    def started(_context, session):
        info = WebKit2.ApplicationInfo()
        info.set_name('footclinic-webkit')
        info.set_version(1, 0, 0)
        session.set_application_info(info)
        session.connect('create-web-view', new_view)

    context.connect('automation-started', started)
    Gtk.main()
    log.close()
    return 0


if __name__ == '__main__':
    sys.exit(main())
