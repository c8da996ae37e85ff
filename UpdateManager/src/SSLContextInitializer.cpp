#include "UpdateManager/src/SSLContextInitializer.h"

#include "logging/Log.h"

#include <Poco/Net/Context.h>
#include <Poco/Net/InvalidCertificateHandler.h>
#include <Poco/Net/PrivateKeyPassphraseHandler.h>
#include <Poco/Net/SSLManager.h>
#include <Poco/Net/VerificationErrorArgs.h>
#include <Poco/Net/X509Certificate.h>

#include <mutex>

namespace Poco::Corvane
{
namespace
{
class MyEmptyPassphraseHandler : public Poco::Net::PrivateKeyPassphraseHandler
{
public:
    MyEmptyPassphraseHandler() : Poco::Net::PrivateKeyPassphraseHandler(false) {}
    void onPrivateKeyRequested(const void*, std::string& privateKey) override { privateKey.clear(); }
};

class MyRejectCertificateHandler : public Poco::Net::InvalidCertificateHandler
{
public:
    MyRejectCertificateHandler() : Poco::Net::InvalidCertificateHandler(false) {}
    void onInvalidCertificate(const void*, Poco::Net::VerificationErrorArgs& args) override
    {
        const auto& certificate = args.certificate();
        WriteLog("web", ELogLevel::Error, "Rejected server certificate of ", certificate.commonName(),
                 " (error ", args.errorNumber(), " at depth ", args.errorDepth(), ": ", args.errorMessage(),
                 ")");
        args.setIgnoreError(false);
    }
};

struct ClientSetup
{
    std::mutex lock;
    bool done = false;
    std::string extraAuthority;
    std::string appliedAuthority;
};

ClientSetup& Setup()
{
    static ClientSetup setup;
    return setup;
}
} // namespace

SSLContextInitializer::SSLContextInitializer()
{
    ClientSetup& setup = Setup();
    std::lock_guard<std::mutex> guard(setup.lock);
    if (setup.done && setup.appliedAuthority == setup.extraAuthority)
        return;
    try
    {
        Poco::Net::Context::Params params;
        params.caLocation = setup.extraAuthority;
        params.verificationMode = Poco::Net::Context::VERIFY_RELAXED;
        params.verificationDepth = 9;
        params.loadDefaultCAs = true;
        Poco::Net::Context::Ptr context =
            new Poco::Net::Context(Poco::Net::Context::TLSV1_2_CLIENT_USE, params);
        Poco::SharedPtr<Poco::Net::PrivateKeyPassphraseHandler> passphrase = new MyEmptyPassphraseHandler;
        Poco::SharedPtr<Poco::Net::InvalidCertificateHandler> reject = new MyRejectCertificateHandler;
        Poco::Net::SSLManager::instance().initializeClient(passphrase, reject, context);
        setup.done = true;
        setup.appliedAuthority = setup.extraAuthority;
    }
    catch (const Poco::Exception& e)
    {
        WriteLog("init", ELogLevel::Error, "TLS client context: ", e.displayText());
    }
    catch (const std::exception& e)
    {
        WriteLog("init", ELogLevel::Error, "TLS client context: ", e.what());
    }
}

SSLContextInitializer::~SSLContextInitializer() = default;

void SSLContextInitializer::SetExtraAuthorityFile(const std::string& path)
{
    ClientSetup& setup = Setup();
    std::lock_guard<std::mutex> guard(setup.lock);
    setup.extraAuthority = path;
}

} // namespace Poco::Corvane
