# Every third-party library comes from Debian (scripts/debian-packages.txt).

find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(spdlog REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(absl REQUIRED)
find_package(Boost 1.74 REQUIRED COMPONENTS filesystem system serialization)
# Boost 1.74's JSON reader of property trees includes <boost/bind.hpp>, which then announces in every
# file that reads JSON this way that global placeholders are deprecated. The users of that reader link
# this target: the placeholders stay where the reader expects them, without the announcement.
add_library(boost_ptree_json INTERFACE)
target_link_libraries(boost_ptree_json INTERFACE Boost::headers)
target_compile_definitions(boost_ptree_json INTERFACE BOOST_BIND_GLOBAL_PLACEHOLDERS)
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Poco REQUIRED COMPONENTS Foundation Net NetSSL Crypto Zip XML JSON Util)

pkg_check_modules(TOMLPP REQUIRED IMPORTED_TARGET tomlplusplus)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(HUNSPELL REQUIRED IMPORTED_TARGET hunspell)
pkg_check_modules(DNSSD REQUIRED IMPORTED_TARGET avahi-compat-libdns_sd)
pkg_check_modules(LIBUSB REQUIRED IMPORTED_TARGET libusb-1.0)

# Header-only packages without CMake files of their own.
find_path(RAPIDXML_INCLUDE_DIR rapidxml/rapidxml.hpp PATHS /usr/include REQUIRED)
add_library(rapidxml INTERFACE)
target_include_directories(rapidxml SYSTEM INTERFACE ${RAPIDXML_INCLUDE_DIR})
find_path(UTFCPP_INCLUDE_DIR utf8.h PATH_SUFFIXES utf8cpp REQUIRED)
add_library(utfcpp INTERFACE)
target_include_directories(utfcpp SYSTEM INTERFACE ${UTFCPP_INCLUDE_DIR})
find_path(GSL_INCLUDE_DIR gsl/gsl REQUIRED)
add_library(gsl INTERFACE)
target_include_directories(gsl SYSTEM INTERFACE ${GSL_INCLUDE_DIR})
