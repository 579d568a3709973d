"""The certificate of a local FTP server that offers TLS (AUTH TLS): self-signed for
127.0.0.1, made afresh at every start, valid for a day."""
import os

from OpenSSL import crypto


def make_certificate(folder):
    """Writes the private key and the certificate into folder/server.pem (mode 0600) and
    returns that path and the certificate's SHA-256 fingerprint as AB:CD:..."""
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
