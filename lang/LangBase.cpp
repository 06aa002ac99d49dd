// The interface's own operations: no language, so no text.
#include "lang/LangBase.h"

int CLangBase::GetString(std::u16string& out, int /*id*/) const {
  out.clear();
  return 1;
}

int CLangBase::MakeRecordHeader(char* /*out*/, int /*size*/, int /*total*/, int /*count*/) const {
  return 1;
}

int CLangBase::MakeRecordFooter(char* /*out*/, int /*size*/) const { return 1; }

int CLangBase::MakeRecordLine(char* /*out*/, int /*size*/, int /*photo*/, const char16_t* /*date*/,
                              const char16_t* /*id*/, const char16_t* /*name*/) const {
  return 1;
}

int CLangBase::MakeUserHeader(char* /*out*/, int /*size*/, int /*count*/) const { return 1; }

int CLangBase::MakeUserFooter(char* /*out*/, int /*size*/) const { return 1; }

int CLangBase::MakeUserLine(char* /*out*/, int /*size*/, int /*method*/, const char16_t* /*id*/,
                            const char16_t* /*name*/) const {
  return 1;
}
