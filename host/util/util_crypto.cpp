// AES and MD5 of Util, through OpenSSL's EVP interface.

#include <openssl/evp.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <variant>
#include <vector>

#include "base/base64.h"
#include "engine/env.h"
#include "host/runtime.h"
#include "host/util/util.h"

namespace host {
namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;
using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

// Messages name the fault only: keys and texts never leave this file.
const EVP_CIPHER* CipherForKey(std::string_view key) {
  switch (key.size()) {
    case 16:
      return EVP_aes_128_ecb();
    case 24:
      return EVP_aes_192_ecb();
    case 32:
      return EVP_aes_256_ecb();
    default:
      throw std::invalid_argument("AES key must be 16, 24 or 32 bytes");
  }
}

std::vector<std::uint8_t> RunCipher(std::span<const std::uint8_t> input, std::string_view key,
                                    bool encrypt) {
  const EVP_CIPHER* cipher = CipherForKey(key);
  CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!context) throw std::runtime_error("AES: out of memory");
  const auto* key_bytes = reinterpret_cast<const unsigned char*>(key.data());
  if (EVP_CipherInit_ex(context.get(), cipher, nullptr, key_bytes, nullptr, encrypt ? 1 : 0) != 1) {
    throw std::runtime_error("AES: cannot set up the cipher");
  }
  std::vector<std::uint8_t> output(input.size() + EVP_MAX_BLOCK_LENGTH);
  int written = 0;
  if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                       static_cast<int>(input.size())) != 1) {
    throw std::invalid_argument("AES: cipher text is not whole blocks");
  }
  int tail = 0;
  if (EVP_CipherFinal_ex(context.get(), output.data() + written, &tail) != 1) {
    throw std::invalid_argument(encrypt ? "AES: encryption failed" : "AES: bad padding or length");
  }
  output.resize(static_cast<std::size_t>(written + tail));
  return output;
}

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string Hex(std::span<const unsigned char> digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(digest.size() * 2);
  for (unsigned char byte : digest) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
  }
  return hex;
}

class Md5 {
 public:
  Md5() : context_(EVP_MD_CTX_new(), &EVP_MD_CTX_free) {
    if (!context_ || EVP_DigestInit_ex(context_.get(), EVP_md5(), nullptr) != 1) {
      throw std::runtime_error("MD5 is not available");
    }
  }
  void Update(const void* data, std::size_t size) {
    if (EVP_DigestUpdate(context_.get(), data, size) != 1) throw std::runtime_error("MD5 failed");
  }
  std::string HexDigest() {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(context_.get(), digest.data(), &size) != 1) {
      throw std::runtime_error("MD5 failed");
    }
    return Hex({digest.data(), size});
  }

 private:
  DigestContext context_;
};

}  // namespace

std::optional<std::string> Util::AesEncrypt(std::optional<std::string_view> text,
                                            std::string_view key) {
  if (!text || text->empty()) return std::nullopt;
  return base::Base64Encode(RunCipher(Bytes(*text), key, true));
}

std::optional<std::string> Util::AesDecrypt(std::optional<std::string_view> text,
                                            std::string_view key) {
  if (!text || text->empty()) return std::nullopt;
  CipherForKey(key);  // a bad key is reported before a bad text
  auto decoded = base::Base64Decode(*text);
  if (const auto* error = std::get_if<base::Base64Error>(&decoded)) {
    throw std::invalid_argument("AES: cipher text is not Base64: " + error->message);
  }
  const auto plain = RunCipher(std::get<std::vector<std::uint8_t>>(decoded), key, false);
  return std::string(plain.begin(), plain.end());
}

std::string Util::md5(std::string_view text) {
  Md5 digest;
  digest.Update(text.data(), text.size());
  return digest.HexDigest();
}

std::string Util::md5file(const std::string& path) {
  const auto fail = [](const std::string& cause) {
    return std::runtime_error("md5file() fail, error:" + cause);
  };
  engine::ReadError error;
  const std::optional<std::string> bytes = Runtime::Current().files().ReadFile(path, &error);
  if (!bytes) throw fail(error.reason);
  return md5(*bytes);
}

}  // namespace host
