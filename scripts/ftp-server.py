#!/usr/bin/python3
"""A local FTP server for the demo and the benchmarks: serves ROOT to USER with the
password from the environment variable FTP_PASSWORD on a free loopback port, and
prints that port once it listens."""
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
FTPHandler.authorizer = authorizer
server = FTPServer(("127.0.0.1", 0), FTPHandler)
print(server.socket.getsockname()[1], flush=True)
server.serve_forever()
