#!/usr/bin/python3
"""A local FTP server for the demo and the benchmarks: serves ROOT to USER with the
password from the environment variable FTP_PASSWORD on a free loopback port, and
prints that port once it listens. With --tls CERTDIR it also offers TLS (AUTH TLS)
with a certificate made at start in CERTDIR, and prints the port and the
certificate's SHA-256 fingerprint."""
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

logging.basicConfig(level=logging.CRITICAL)
root, user = sys.argv[1], sys.argv[2]
authorizer = DummyAuthorizer()
authorizer.add_user(user, os.environ["FTP_PASSWORD"], root, perm="elradfmwMT")
handler = FTPHandler
fingerprint = None
if len(sys.argv) > 4 and sys.argv[3] == "--tls":
    from pyftpdlib.handlers import TLS_FTPHandler

    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    from ftp_tls import EarlyTlsDtpHandler, make_certificate

    handler = TLS_FTPHandler
    handler.dtp_handler = EarlyTlsDtpHandler
    handler.certfile, fingerprint = make_certificate(sys.argv[4])
handler.authorizer = authorizer
server = FTPServer(("127.0.0.1", 0), handler)
port = server.socket.getsockname()[1]
print(port if fingerprint is None else "%d %s" % (port, fingerprint), flush=True)
server.serve_forever()
