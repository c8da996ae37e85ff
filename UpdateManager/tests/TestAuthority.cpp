#include "UpdateManager/tests/TestAuthority.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace
{
using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using CertPtr = std::unique_ptr<X509, decltype(&X509_free)>;

void Check(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string("test authority: ") + what);
}

KeyPtr MakeKey()
{
    EVP_PKEY* key = EVP_RSA_gen(2048);
    Check(key != nullptr, "key generation");
    return KeyPtr(key, EVP_PKEY_free);
}

void AddExtension(X509* cert, X509* issuer, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    Check(ext != nullptr, "extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

CertPtr MakeCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, long serial,
                        bool authority)
{
    CertPtr cert(X509_new(), X509_free);
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7 * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName),
                               -1, -1, 0);
    X509* signer = issuer != nullptr ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    if (authority)
    {
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    else
    {
        AddExtension(cert.get(), signer, NID_basic_constraints, "CA:FALSE");
        AddExtension(cert.get(), signer, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
        AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
    }
    Check(X509_sign(cert.get(), issuerKey != nullptr ? issuerKey : key, EVP_sha256()) > 0, "signing");
    return cert;
}

void WriteCertificate(const std::string& path, X509* cert)
{
    FILE* file = std::fopen(path.c_str(), "w");
    Check(file != nullptr, "certificate file");
    const bool ok = PEM_write_X509(file, cert) == 1;
    std::fclose(file);
    Check(ok, "certificate write");
}

void WriteKey(const std::string& path, EVP_PKEY* key)
{
    FILE* file = std::fopen(path.c_str(), "w");
    Check(file != nullptr, "key file");
    const bool ok = PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    std::fclose(file);
    Check(ok, "key write");
}
} // namespace

TestAuthority TestAuthority::Create(const std::string& folder)
{
    TestAuthority result;
    result.caCertificateFile = folder + "/ca.pem";
    result.serverCertificateFile = folder + "/server.pem";
    result.serverKeyFile = folder + "/server.key";
    result.selfSignedCertificateFile = folder + "/self.pem";
    result.selfSignedKeyFile = folder + "/self.key";

    KeyPtr caKey = MakeKey();
    CertPtr ca = MakeCertificate(caKey.get(), "SonicLoom Test Authority", nullptr, nullptr, 1, true);
    KeyPtr serverKey = MakeKey();
    CertPtr server = MakeCertificate(serverKey.get(), "localhost", ca.get(), caKey.get(), 2, false);
    KeyPtr selfKey = MakeKey();
    CertPtr self = MakeCertificate(selfKey.get(), "localhost", nullptr, nullptr, 3, false);

    WriteCertificate(result.caCertificateFile, ca.get());
    WriteCertificate(result.serverCertificateFile, server.get());
    WriteKey(result.serverKeyFile, serverKey.get());
    WriteCertificate(result.selfSignedCertificateFile, self.get());
    WriteKey(result.selfSignedKeyFile, selfKey.get());
    return result;
}
