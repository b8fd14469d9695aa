#!/usr/bin/env python3
"""Serves the web page's folder (build/web/page/) on 127.0.0.1 for playing and trying it out.

Only the files of that folder are served, nothing above it or hidden; each with its right type
(application/wasm for the WebAssembly, which the browser compiles as it arrives; the app manifest's
own type), as FILE.br or FILE.gz where the build made one and the browser takes it, and with
Cache-Control: no-cache and an ETag, so that the browser and the service worker ask again each time
and a file that has not changed costs a 304.

    python3 web/serve.py [--port N] PAGE_DIR
"""
import argparse
import email.utils
import hashlib
import http.server
import os
import sys
import urllib.parse

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
}
# Encodings in the order they are preferred, with the suffix of their files.
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))


class PageHandler(http.server.BaseHTTPRequestHandler):
    server_version = 'QuillBlockPuzzlePage'
    page_dir = '.'

    def log_message(self, format, *args):
        sys.stderr.write('%s %s\n' % (self.address_string(), format % args))

    def do_HEAD(self):
        self.answer(send_body=False)

    def do_GET(self):
        self.answer(send_body=True)

    def page_file(self):
        """The page's file the request names, or None."""
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        name = 'index.html' if path in ('', '/') else path.lstrip('/')
        if '/' in name or name.startswith('.') or os.path.splitext(name)[1] not in TYPES:
            return None
        file = os.path.join(self.page_dir, name)
        return file if os.path.isfile(file) else None

    def answer(self, send_body):
        file = self.page_file()
        if file is None:
            self.send_error(404)
            return
        accepted = self.headers.get('Accept-Encoding', '')
        accepted = {part.split(';')[0].strip() for part in accepted.split(',')}
        encoding = None
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(file + suffix):
                encoding, file = name, file + suffix
                break
        stat = os.stat(file)
        tag = '"%s"' % hashlib.sha1(('%s %d %d' % (file, stat.st_size, stat.st_mtime_ns)).encode()).hexdigest()[:20]
        plain = file[:-len(dict(ENCODINGS)[encoding])] if encoding else file
        kind = TYPES[os.path.splitext(plain)[1]]
        if self.headers.get('If-None-Match') == tag:
            self.send_response(304)
            self.send_header('ETag', tag)
            self.send_header('Cache-Control', 'no-cache')
            self.send_header('Vary', 'Accept-Encoding')
            self.end_headers()
            return
        with open(file, 'rb') as body:
            data = body.read()
        self.send_response(200)
        self.send_header('Content-Type', kind)
        self.send_header('Content-Length', str(len(data)))
        if encoding:
            self.send_header('Content-Encoding', encoding)
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('ETag', tag)
        self.send_header('Last-Modified', email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.send_header('Cache-Control', 'no-cache')
        self.send_header('X-Content-Type-Options', 'nosniff')
        self.end_headers()
        if send_body:
            self.wfile.write(data)


def main():
    parser = argparse.ArgumentParser(description='Serves the web page on 127.0.0.1.')
    parser.add_argument('--port', type=int, default=8080)
    parser.add_argument('page_dir')
    options = parser.parse_args()
    if not os.path.isfile(os.path.join(options.page_dir, 'index.html')):
        sys.exit('serve.py: %s holds no page (scripts/web.sh builds it)' % options.page_dir)
    PageHandler.page_dir = os.path.abspath(options.page_dir)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', options.port), PageHandler)
    print('Serving the page on http://127.0.0.1:%d/ (Ctrl-C stops)' % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
