"""TLS (AUTH TLS) for a local pyftpdlib server: the certificate, made afresh at every
start, and the data connection handler that libcurl's clients need."""
import os

from OpenSSL import crypto
from pyftpdlib.handlers import TLS_DTPHandler


def make_certificate(folder):
    """Writes a private key and a self-signed certificate for 127.0.0.1, valid for a
    day, into folder/server.pem (mode 0600); returns that path and the certificate's
    SHA-256 fingerprint as AB:CD:..."""
    key = crypto.PKey()
    key.generate_key(crypto.TYPE_RSA, 2048)
    cert = crypto.X509()
    cert.get_subject().CN = "127.0.0.1"
    cert.set_serial_number(int.from_bytes(os.urandom(8), "big"))
    cert.gmtime_adj_notBefore(-60)
    cert.gmtime_adj_notAfter(24 * 3600)
    cert.set_issuer(cert.get_subject())
    cert.set_pubkey(key)
    cert.sign(key, "sha256")
    path = os.path.join(folder, "server.pem")
    fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
    with os.fdopen(fd, "wb") as out:
        out.write(crypto.dump_privatekey(crypto.FILETYPE_PEM, key))
        out.write(crypto.dump_certificate(crypto.FILETYPE_PEM, cert))
    return path, cert.digest("sha256").decode()


class EarlyTlsDtpHandler(TLS_DTPHandler):
    """libcurl starts TLS on a passive data connection as soon as it is open, before it
    sends RETR or STOR. pyftpdlib takes any data on a connection without a transfer
    for a hang-up and closes it; here the handshake runs first and the connection then
    waits for its command."""

    def readable(self):
        if self._ssl_requested and not self._initialized:
            return not self._ssl_established or self._ssl_want_read
        return super().readable()
