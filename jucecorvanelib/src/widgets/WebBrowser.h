#pragma once

#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include <boost/signals2/signal.hpp>

#include <string>

namespace Corvane::JuceCorvaneLib
{

// A placeholder for an embedded web page: "Loading..." on white, a URL text and two URL signals
// that layouts may connect to; it loads and renders nothing.
class WebBrowser : public DeclarativeUI::SmartComponent
{
public:
    WebBrowser(const std::string& name, const std::string& url);

    const std::string& GetPageUrl() const { return pageUrl; }

private:
    std::string pageUrl;
    boost::signals2::signal<void(const std::string&)> newurl;
    boost::signals2::signal<void(const std::string&)> newurlfinished;
};

} // namespace Corvane::JuceCorvaneLib
