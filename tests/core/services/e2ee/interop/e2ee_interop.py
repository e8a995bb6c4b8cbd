#!/usr/bin/env python3
"""Independent implementation of the client's end-to-end encryption formats.

Used by the interoperability test to check that both sides read what the other writes.
Only python3-cryptography and the standard library: no code is shared with the client.

  e2ee_interop.py keys COUNT            print COUNT fresh key pairs as JWK texts (JSON list)
  e2ee_interop.py seal  < request.json  {"plaintext", "devices": [{"user_id", "device_id",
                                         "public_key"}]} -> payload JSON
  e2ee_interop.py open  < request.json  {"payload", "user_id", "private_key"} -> plaintext
  e2ee_interop.py backup-encrypt < request.json   {"password", "pairs"} -> entry JSON text
  e2ee_interop.py backup-decrypt < request.json   {"password", "entry"} -> pairs JSON
"""
import base64
import hashlib
import hmac
import json
import math
import os
import sys

from cryptography.hazmat.primitives import hashes, padding
from cryptography.hazmat.primitives.asymmetric import rsa
from cryptography.hazmat.primitives.asymmetric import padding as asym_padding
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes
from cryptography.hazmat.primitives.kdf.pbkdf2 import PBKDF2HMAC

PAYLOAD_ALGO = "rsa-oaep-2048+aes-256-cbc+hmac-sha256"
KEY_ALGO = "rsa-jwk-oaep-2048"
BACKUP_ITERATIONS = 60000


def b64(data):
    return base64.urlsafe_b64encode(data).decode("ascii").rstrip("=")


def b64d(text):
    return base64.urlsafe_b64decode(text + "=" * (-len(text) % 4))


def int_b64(value):
    return b64(value.to_bytes((value.bit_length() + 7) // 8, "big"))


def b64_int(text):
    return int.from_bytes(b64d(text), "big")


def compact(value):
    return json.dumps(value, separators=(",", ":"), ensure_ascii=False)


def jwk_pair(key):
    numbers = key.private_numbers()
    public = numbers.public_numbers
    public_jwk = compact({"kty": "RSA", "n": int_b64(public.n), "e": int_b64(public.e)})
    private_jwk = compact({"kty": "RSA", "n": int_b64(public.n), "e": int_b64(public.e),
                           "d": int_b64(numbers.d), "p": int_b64(numbers.p), "q": int_b64(numbers.q)})
    return {"public_jwk": public_jwk, "private_jwk": private_jwk}


def public_key(jwk_text):
    jwk = json.loads(jwk_text)
    return rsa.RSAPublicNumbers(b64_int(jwk["e"]), b64_int(jwk["n"])).public_key()


def private_key(jwk_text):
    jwk = json.loads(jwk_text)
    n, d, p, q = (b64_int(jwk[name]) for name in ("n", "d", "p", "q"))
    lcm = (p - 1) * (q - 1) // math.gcd(p - 1, q - 1)
    e = pow(d, -1, lcm)
    numbers = rsa.RSAPrivateNumbers(p, q, d, d % (p - 1), d % (q - 1), pow(q, -1, p),
                                    rsa.RSAPublicNumbers(e, n))
    return numbers.private_key()


OAEP = asym_padding.OAEP(mgf=asym_padding.MGF1(algorithm=hashes.SHA1()), algorithm=hashes.SHA1(), label=None)


def aes_encrypt(key, iv, data):
    padder = padding.PKCS7(128).padder()
    padded = padder.update(data) + padder.finalize()
    encryptor = Cipher(algorithms.AES(key), modes.CBC(iv)).encryptor()
    return encryptor.update(padded) + encryptor.finalize()


def aes_decrypt(key, iv, data):
    decryptor = Cipher(algorithms.AES(key), modes.CBC(iv)).decryptor()
    padded = decryptor.update(data) + decryptor.finalize()
    unpadder = padding.PKCS7(128).unpadder()
    return unpadder.update(padded) + unpadder.finalize()


def seal(request):
    material = os.urandom(64)
    iv = os.urandom(16)
    ciphertext = aes_encrypt(material[:32], iv, request["plaintext"].encode("utf-8"))
    mac = hmac.new(material[32:], iv + ciphertext, hashlib.sha256).digest()
    envelopes = []
    for device in request["devices"]:
        wrapped = public_key(device["public_key"]).encrypt(material, OAEP)
        envelopes.append({"user_id": device["user_id"], "device_id": device["device_id"],
                          "algo": KEY_ALGO, "encrypted_key": b64(wrapped)})
    return {"version": 1, "algo": PAYLOAD_ALGO, "ciphertext": b64(ciphertext), "iv": b64(iv),
            "mac": b64(mac), "envelopes": envelopes}


def open_payload(request):
    payload = request["payload"]
    key = private_key(request["private_key"])
    iv, ciphertext, mac = (b64d(payload[name]) for name in ("iv", "ciphertext", "mac"))
    for envelope in payload["envelopes"]:
        if envelope["user_id"] != request["user_id"]:
            continue
        try:
            material = key.decrypt(b64d(envelope["encrypted_key"]), OAEP)[:64]
        except ValueError:
            continue
        if hmac.compare_digest(hmac.new(material[32:], iv + ciphertext, hashlib.sha256).digest(), mac):
            return aes_decrypt(material[:32], iv, ciphertext).decode("utf-8")
    raise SystemExit("no envelope opens")


def derive(password, salt, iterations):
    kdf = PBKDF2HMAC(algorithm=hashes.SHA256(), length=64, salt=salt, iterations=iterations)
    return kdf.derive(password.encode("utf-8"))


def authenticated_bytes(iterations, salt_text, iv_text, ciphertext):
    return ("e2ee-key-backup:1:%d:%s:%s:" % (iterations, salt_text, iv_text)).encode("utf-8") + ciphertext


def backup_encrypt(request):
    salt, iv = os.urandom(16), os.urandom(16)
    key = derive(request["password"], salt, BACKUP_ITERATIONS)
    plaintext = compact({"version": 1, "pairs": request["pairs"]}).encode("utf-8")
    ciphertext = aes_encrypt(key[:32], iv, plaintext)
    mac = hmac.new(key[32:], authenticated_bytes(BACKUP_ITERATIONS, b64(salt), b64(iv), ciphertext),
                   hashlib.sha256).digest()
    return compact({"version": 1, "iterations": BACKUP_ITERATIONS, "salt": b64(salt), "iv": b64(iv),
                    "ciphertext": b64(ciphertext), "mac": b64(mac)})


def backup_decrypt(request):
    entry = json.loads(request["entry"])
    key = derive(request["password"], b64d(entry["salt"]), entry["iterations"])
    ciphertext = b64d(entry["ciphertext"])
    mac = hmac.new(key[32:], authenticated_bytes(entry["iterations"], entry["salt"], entry["iv"], ciphertext),
                   hashlib.sha256).digest()
    if not hmac.compare_digest(mac, b64d(entry["mac"])):
        raise SystemExit("backup does not open")
    return compact(json.loads(aes_decrypt(key[:32], b64d(entry["iv"]), ciphertext))["pairs"])


def main():
    command = sys.argv[1]
    if command == "keys":
        count = int(sys.argv[2])
        pairs = [jwk_pair(rsa.generate_private_key(public_exponent=65537, key_size=2048)) for _ in range(count)]
        print(json.dumps(pairs, indent=1))
        return
    request = json.load(sys.stdin)
    if command == "seal":
        print(compact(seal(request)))
    elif command == "open":
        sys.stdout.write(open_payload(request))
    elif command == "backup-encrypt":
        sys.stdout.write(backup_encrypt(request))
    elif command == "backup-decrypt":
        sys.stdout.write(backup_decrypt(request))
    else:
        raise SystemExit("unknown command " + command)


if __name__ == "__main__":
    main()
