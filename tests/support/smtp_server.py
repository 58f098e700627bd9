#!/usr/bin/python3
"""An SMTP server on loopback for the e-mail tests.

It asks for AUTH LOGIN with the user and password given, takes every message and writes it
into the output folder as <n>.eml (the bytes as received) and <n>.json (what a mail reader
makes of it: envelope, headers, body text, attachments saved as <n>-<k>.bin). Recipients
starting with "reject" are refused with 550. It prints "PORT <port>" once it listens and
runs until its standard input closes.
"""

import argparse
import email
import email.header
import email.utils
import json
import logging
import os
import socket
import sys
import warnings

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def header_text(value):
    return str(email.header.make_header(email.header.decode_header(value)))


class Authenticator:
    def __init__(self, user, password):
        self.user = user.encode()
        self.password = password.encode()
        self.mechanism = None

    def __call__(self, server, session, envelope, mechanism, auth_data):
        self.mechanism = mechanism
        ok = (isinstance(auth_data, LoginPassword) and auth_data.login == self.user
              and auth_data.password == self.password)
        return AuthResult(success=ok, handled=False)


class Handler:
    def __init__(self, folder, authenticator):
        self.folder = folder
        self.authenticator = authenticator
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower().startswith("reject"):
            return "550 5.1.1 Recipient refused"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        n = self.count
        raw = envelope.original_content
        message = email.message_from_bytes(raw)
        summary = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "auth_mechanism": self.authenticator.mechanism,
            "headers": [[k, header_text(v)] for k, v in message.items()],
            "content_type": message.get_content_type(),
            "defects": [str(d) for d in message.defects],
            "date_valid": False,
            "body_content_type": None,
            "body": None,
            "attachments": [],
        }
        try:
            summary["date_valid"] = email.utils.parsedate_to_datetime(message["Date"]) is not None
        except (TypeError, ValueError):
            pass
        k = 0
        for part in message.walk():
            if part.is_multipart():
                summary["defects"] += [str(d) for d in part.defects]
                continue
            summary["defects"] += [str(d) for d in part.defects]
            payload = part.get_payload(decode=True)
            if part.get_filename() is None and summary["body"] is None:
                summary["body_content_type"] = part.get("Content-Type")
                summary["body"] = payload.decode(part.get_content_charset() or "ascii")
                continue
            k += 1
            name = "%d-%d.bin" % (n, k)
            with open(os.path.join(self.folder, name), "wb") as f:
                f.write(payload)
            summary["attachments"].append({"filename": part.get_filename(),
                                           "content_type": part.get_content_type(),
                                           "file": name})
        with open(os.path.join(self.folder, "%d.eml" % n), "wb") as f:
            f.write(raw)
        with open(os.path.join(self.folder, "%d.json.part" % n), "w", encoding="utf-8") as f:
            json.dump(summary, f, ensure_ascii=False)
        os.rename(os.path.join(self.folder, "%d.json.part" % n),
                  os.path.join(self.folder, "%d.json" % n))
        return "250 2.0.0 Message accepted for delivery"


def main():
    # Plain AUTH without TLS is what these tests ask for.
    warnings.simplefilter("ignore")
    logging.disable(logging.CRITICAL)
    parser = argparse.ArgumentParser()
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    authenticator = Authenticator(args.user, args.password)
    port = free_port()
    controller = Controller(Handler(args.out, authenticator), hostname="127.0.0.1", port=port,
                            authenticator=authenticator, auth_required=True,
                            auth_require_tls=False)
    controller.start()
    print("PORT %d" % port, flush=True)
    try:
        sys.stdin.read()
    finally:
        controller.stop()


if __name__ == "__main__":
    main()
