/*
 * Binds OpenSSL's libcrypto at run time, with its headers supplying the types, constants and
 * signatures at build time. One X-macro names the functions, and the table declared from it gives
 * each a member of the same name. Callers take the table from LibCrypto::get(), test it for null
 * once where a key is made, and then call through it, as in ssl->BN_new(). A function that is not
 * in the list has no member, so a new OpenSSL call starts with an entry there.
 */
#pragma once

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/param_build.h>
#include <openssl/params.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include "core/platform/late_bound_library.h"

// The OpenSSL functions the end-to-end encryption calls, bound on its first use.
#define LANMERE_LIBCRYPTO_FUNCTIONS(X)                                                                         \
    X(RAND_bytes) X(CRYPTO_memcmp)                                                                             \
    X(EVP_MD_fetch) X(EVP_Digest)                                                                              \
    X(EVP_MAC_fetch) X(EVP_MAC_CTX_new) X(EVP_MAC_CTX_free) X(EVP_MAC_init) X(EVP_MAC_update) X(EVP_MAC_final) \
    X(EVP_CIPHER_fetch) X(EVP_CIPHER_CTX_new) X(EVP_CIPHER_CTX_free) X(EVP_CipherInit_ex2)                    \
    X(EVP_CipherUpdate) X(EVP_CipherFinal_ex)                                                                  \
    X(EVP_KDF_fetch) X(EVP_KDF_CTX_new) X(EVP_KDF_CTX_free) X(EVP_KDF_derive)                                  \
    X(OSSL_PARAM_construct_utf8_string) X(OSSL_PARAM_construct_octet_string)                                   \
    X(OSSL_PARAM_construct_uint64) X(OSSL_PARAM_construct_end) X(OSSL_PARAM_free)                              \
    X(OSSL_PARAM_BLD_new) X(OSSL_PARAM_BLD_push_BN) X(OSSL_PARAM_BLD_to_param) X(OSSL_PARAM_BLD_free)          \
    X(BN_new) X(BN_CTX_secure_new) X(BN_clear_free) X(BN_CTX_free) X(BN_bin2bn) X(BN_bn2bin)                   \
    X(BN_num_bits) X(BN_is_zero) X(BN_is_one) X(BN_is_odd) X(BN_value_one) X(BN_cmp)                           \
    X(BN_mul) X(BN_sub) X(BN_div) X(BN_gcd) X(BN_mod_inverse)                                                  \
    X(EVP_PKEY_CTX_new_from_name) X(EVP_PKEY_CTX_new_from_pkey) X(EVP_PKEY_CTX_free)                           \
    X(EVP_PKEY_fromdata_init) X(EVP_PKEY_fromdata) X(EVP_PKEY_keygen_init) X(EVP_PKEY_generate)                \
    X(EVP_PKEY_CTX_set_rsa_keygen_bits) X(EVP_PKEY_CTX_set_rsa_padding)                                        \
    X(EVP_PKEY_CTX_set_rsa_oaep_md_name) X(EVP_PKEY_CTX_set_rsa_mgf1_md_name)                                  \
    X(EVP_PKEY_encrypt_init) X(EVP_PKEY_encrypt) X(EVP_PKEY_decrypt_init) X(EVP_PKEY_decrypt)                  \
    X(EVP_PKEY_get_size) X(EVP_PKEY_get_bn_param) X(EVP_PKEY_free)

namespace lanmere::crypto {

// The library name carries the ABI number 3 and has to agree with the included headers: names such
// as EVP_MD_fetch, EVP_PKEY_fromdata and the OSSL_PARAM_BLD family exist only from OpenSSL 3 on.
// Without the library, get() is null and RsaKey's factories return no value.
LANMERE_LATE_BOUND_TABLE(LibCrypto, "libcrypto.so.3", "End-to-end encryption is unavailable",
                         LANMERE_LIBCRYPTO_FUNCTIONS);

} // namespace lanmere::crypto
