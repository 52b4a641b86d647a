// Form files: the text writer and reader of component trees.
//
//   object MainForm: TForm
//     Caption = 'It''s mail'
//     Font.Height = -11
//     BorderSides = [bdLeft, bdTop]
//     OnClick = MainFormClick
//     Items = <
//       item
//         Caption = 'One'
//       end>
//     Data = {0100}
//     object Child1: TChild
//     end
//   end
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/component.h"
#include "host/core/exceptions.h"
#include "host/core/streams.h"

namespace host {

class TFormParser;
class TReader;
class TWriter;

// What DefineProperties talks to: the reader or the writer of the current object.
class TFiler {
 public:
  virtual ~TFiler() = default;
  // A property stored as a value that ReadData/WriteData read and write through the filer.
  virtual void DefineProperty(const std::string& Name,
                              const std::function<void(TReader&)>& ReadData,
                              const std::function<void(TWriter&)>& WriteData, bool HasData) = 0;
  // A property stored as binary data ("{0100}").
  virtual void DefineBinaryProperty(const std::string& Name,
                                    const std::function<void(TStream&)>& ReadData,
                                    const std::function<void(TStream&)>& WriteData,
                                    bool HasData) = 0;
};

// What a component's Loaded raises when a value stored in its block proves invalid only once the
// whole form is read (an index into children read after it, say): the reader reports the failure
// at that value's line and column instead of where reading stopped.
class EStoredPropertyError : public EPropertyError {
 public:
  EStoredPropertyError(std::string PropName, std::string Message)
      : EPropertyError(std::move(Message)), FPropName(std::move(PropName)) {}
  const std::string& PropName() const { return FPropName; }

 private:
  std::string FPropName;
};

class TReader : public TFiler {
 public:
  // Limits that keep a hostile file from exhausting memory or the stack.
  static constexpr int MaxNesting = 64;
  static constexpr int64_t MaxBinarySize = 16 * 1024 * 1024;

  explicit TReader(std::string_view Text);
  ~TReader() override;

  // Reads the whole form. With Root, its properties and children are read into it (the file's
  // class must be Root's class or an ancestor's); without, the root is created from the
  // registered class and owned by Owner. On any failure every component the reader created is
  // destroyed again and EReadError carries the line, the column and what went wrong.
  TComponent* ReadRootComponent(TComponent* Root, TComponent* Owner = nullptr);

  // The component whose block encloses the one being read (nullptr for the root).
  TComponent* Parent() const { return FParent; }
  TComponent* Root() const { return FRoot; }
  // Reads the properties and child components of Instance up to its "end".
  void ReadData(TComponent& Instance);

  // Values of properties declared with DefineProperty.
  int64_t ReadInteger();
  std::string ReadString();
  bool ReadBoolean();
  std::string ReadIdent();
  void ReadListBegin();
  bool EndOfList();
  void ReadListEnd();

  void DefineProperty(const std::string& Name, const std::function<void(TReader&)>& ReadData,
                      const std::function<void(TWriter&)>& WriteData, bool HasData) override;
  void DefineBinaryProperty(const std::string& Name, const std::function<void(TStream&)>& ReadData,
                            const std::function<void(TStream&)>& WriteData, bool HasData) override;

 private:
  struct TFixup;
  // Where a component's property value stands in the text, for failures found in Loaded.
  struct TPlace {
    const TComponent* Component;
    std::string Name;
    int Line;
    int Column;
  };
  TComponent* ReadComponent();
  void ReadProperty(TPersistent& Instance);
  void ReadPropValue(TPersistent& Instance, const TPropInfo& Prop);
  void ReadCollection(class TItemStore& Collection);
  [[noreturn]] void Fail(const std::string& Message) const;
  void Cleanup(TComponent* CreatedRoot);

  std::unique_ptr<TFormParser> FParser;
  TComponent* FRoot = nullptr;
  TComponent* FParent = nullptr;
  std::vector<TComponent*> FLoaded;
  std::vector<TFixup> FFixups;
  std::vector<TPlace> FPlaces;
  std::string FPropName;  // the name a DefineProperties call may claim
  int FDepth = 0;
};

class TWriter : public TFiler {
 public:
  explicit TWriter(std::string& Output);
  // Writes Root and every child it hands out, with the values that differ from their defaults.
  void WriteRootComponent(TComponent& Root);

  void WriteInteger(int64_t Value);
  void WriteString(std::string_view Value);
  void WriteBoolean(bool Value);
  void WriteIdent(std::string_view Ident);
  void WriteListBegin();
  void WriteListEnd();

  void DefineProperty(const std::string& Name, const std::function<void(TReader&)>& ReadData,
                      const std::function<void(TWriter&)>& WriteData, bool HasData) override;
  void DefineBinaryProperty(const std::string& Name, const std::function<void(TStream&)>& ReadData,
                            const std::function<void(TStream&)>& WriteData, bool HasData) override;

  TComponent* Root() const { return FRoot; }

 private:
  void WriteComponent(TComponent& Instance);
  void WriteProperties(TPersistent& Instance, const std::string& Prefix);
  void WriteProperty(TPersistent& Instance, const TPropInfo& Prop, const std::string& Prefix);
  void WriteCollection(class TItemStore& Collection);
  void BeginValue(const std::string& Name);
  void EndValue();
  void Separate();
  void Indent();

  std::string& FOut;
  TComponent* FRoot = nullptr;
  std::string FPrefix;  // dotted path of the subobject whose DefineProperties is running
  int FLevel = 0;
  int FListLevel = 0;
  bool FListHasItem = false;
};

// Writes Root as form-file text.
std::string WriteComponentText(TComponent& Root);
// Reads form-file text; see TReader::ReadRootComponent.
TComponent* ReadComponentText(std::string_view Text, TComponent* Root = nullptr,
                              TComponent* Owner = nullptr);

}  // namespace host
