/*
 * Holds the built-in main form as form-file text, together with the code that brings it to life.
 * The text names OutBar1Change and ItemExecute as handlers, and the code finds Header, the image
 * lists and ShortcutsList by name, so a rename must be made on both sides. Once the form has been
 * read, Loaded draws the pictures and adds the shortcuts, which depend on the machine. The
 * ImageIndex numbers in the text are values of TDemoIcon, so a new order there changes the
 * pictures shown here.
 */
#include "mainform.h"

#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "demoicons.h"
#include "host/core/exceptions.h"
#include "host/graphics/imagelist.h"
#include "vxout/outbar.h"
#include "vxout/outheader.h"

namespace demo {

// The form's own colours suit the modern scheme: white lists whose hot and selected items are
// filled with a pale blue, the selection's blue on the header bar, light grey faces between the
// parts.
const char* const MainFormText = R"FORM(object MainForm: TDemoMainForm
  Left = 40
  Top = 30
  Width = 800
  Height = 560
  Caption = 'Mail - Vexor Outbar demo'
  object LargeIcons: TImageList
    Width = 32
    Height = 32
  end
  object SmallIcons: TImageList
  end
  object MainSplitter: TVXSplitterPanel
    Align = alClient
    AlignmentType = atHorizontal
    MinSize = 120
    SplitterSize = 4
    BorderSides = []
    Data = {0000}
    object NavPane: TVXSplitterPanel
      Width = 180
      Align = alLeft
      BorderSides = []
      Data = {0101}
      object OutBar1: TVXOutBar
        Align = alClient
        ActiveGroupIndex = 0
        BorderStyle = bsNone
        ButtonSpaceColor = clBtnFace
        HotTrack = True
        HotColor = clHighlight
        LargeImages = LargeIcons
        SmallImages = SmallIcons
        OnChange = OutBar1Change
        OnExecuteItem = ItemExecute
        object MailGroup: TVXOutBarGroup
          Caption = 'Mail'
          Hint = 'Your mail'
          object MailList: TVXOutBarVertListView
            Align = alClient
            BorderStyle = bsNone
            Color = clWindow
            Font.Color = clWindowText
            HighlightColor = $00F7E4CC
            HighlightFontColor = clWindowText
            HighlightSelection = True
            SunkSelected = True
            Items = <
              item
                Caption = 'Inbox'
                ImageIndex = 0
              end
              item
                Caption = 'Outbox'
                ImageIndex = 1
              end
              item
                Caption = 'Drafts'
                ImageIndex = 2
              end
              item
                Caption = 'Deleted Items'
                ImageIndex = 3
              end>
          end
        end
        object CalendarGroup: TVXOutBarGroup
          Caption = 'Calendar'
          object CalendarList: TVXOutBarVertListView
            Align = alClient
            BorderStyle = bsNone
            Color = clWindow
            Font.Color = clWindowText
            HighlightColor = $00F7E4CC
            HighlightFontColor = clWindowText
            HighlightSelection = True
            SunkSelected = True
            Items = <
              item
                Caption = 'Calendar'
                ImageIndex = 4
              end
              item
                Caption = 'Journal'
                ImageIndex = 8
              end>
          end
        end
        object ContactsGroup: TVXOutBarGroup
          Caption = 'Contacts'
          object ContactsList: TVXOutBarVertListView
            Align = alClient
            BorderStyle = bsNone
            Color = clWindow
            Font.Color = clWindowText
            HighlightColor = $00F7E4CC
            HighlightFontColor = clWindowText
            HighlightSelection = True
            SunkSelected = True
            Items = <
              item
                Caption = 'Contacts'
                ImageIndex = 5
              end>
          end
        end
        object TasksGroup: TVXOutBarGroup
          Caption = 'Tasks'
          object TasksList: TVXOutBarVertListView
            Align = alClient
            BorderStyle = bsNone
            Color = clWindow
            Font.Color = clWindowText
            HighlightColor = $00F7E4CC
            HighlightFontColor = clWindowText
            HighlightSelection = True
            SunkSelected = True
            Items = <
              item
                Caption = 'Tasks'
                ImageIndex = 6
              end>
          end
        end
        object NotesGroup: TVXOutBarGroup
          Caption = 'Notes'
          object NotesList: TVXOutBarVertListView
            Align = alClient
            BorderStyle = bsNone
            BackgroundMode = bkmGradientVert
            GradientBeginColor = $00F8E8D8
            GradientEndColor = $00D89C5C
            Font.Color = clWindowText
            HighlightColor = $00F7E4CC
            HighlightFontColor = clWindowText
            HighlightSelection = True
            SunkSelected = True
            Items = <
              item
                Caption = 'Notes'
                ImageIndex = 7
              end
              item
                Caption = 'Journal'
                ImageIndex = 8
              end>
          end
        end
        object ShortcutsGroup: TVXOutBarGroup
          Caption = 'Shortcuts'
          object ShortcutsList: TVXOutBarVertListView
            Align = alClient
            BorderStyle = bsNone
            Color = clWindow
            Font.Color = clWindowText
            HighlightColor = $00F7E4CC
            HighlightFontColor = clWindowText
            HighlightSelection = True
            SunkSelected = True
            ViewStyle = vsSmallIcon
          end
        end
      end
    end
    object ContentPane: TVXSplitterPanel
      Align = alClient
      BorderSides = []
      Data = {0101}
      object Header: TVXOutHeader
        Height = 30
        Align = alTop
        Caption = 'Mail'
        BackgroundMode = bkmGradientHorz
        GradientBeginColor = clHighlight
        GradientEndColor = $00F0C890
        BorderSides = []
        HeaderPanel = FolderPanel
        Font.Color = clHighlightText
        Font.Height = -15
        Font.Style = [fsBold]
        ParentFont = False
        RightCaptionFont.Color = clHighlightText
      end
      object FolderPanel: TVXHeaderPanel
        Width = 150
        Align = alLeft
        Caption = 'Folders'
        PinCaption = 'Folders'
        ButtonType = btPin
        BevelOuter = bvNone
        object FolderList: TVXVertListView
          Align = alClient
          BorderStyle = bsNone
          ViewStyle = vsSmallIcon
          SmallImages = SmallIcons
          HighlightColor = $00F7E4CC
          HighlightFontColor = clWindowText
          HighlightSelection = True
          SunkSelected = True
          OnExecuteItem = ItemExecute
          Items = <
            item
              Caption = 'Inbox'
              ImageIndex = 0
            end
            item
              Caption = 'Outbox'
              ImageIndex = 1
            end
            item
              Caption = 'Drafts'
              ImageIndex = 2
            end
            item
              Caption = 'Deleted Items'
              ImageIndex = 3
            end
            item
              Caption = 'Journal'
              ImageIndex = 8
            end>
        end
      end
      object MailSplitter: TVXSplitterPanel
        Align = alClient
        AlignmentType = atVertical
        SplitterSize = 4
        BorderSides = [bdLeft]
        Data = {0001}
        object MessagesPane: TVXSplitterPanel
          Height = 170
          Align = alTop
          BorderSides = []
          Data = {0101}
          object MessageList: TVXVertListView
            Align = alClient
            BorderStyle = bsNone
            ViewStyle = vsSmallIcon
            SmallImages = SmallIcons
            HighlightColor = $00F7E4CC
            HighlightFontColor = clWindowText
            HighlightSelection = True
            SunkSelected = True
            Items = <
              item
                Caption = 'Team meeting on Friday'
                ImageIndex = 0
              end
              item
                Caption = 'Re: the quarterly report'
                ImageIndex = 0
              end
              item
                Caption = 'Lunch next week?'
                ImageIndex = 0
              end>
          end
        end
        object PreviewPane: TVXSplitterPanel
          Align = alClient
          BorderSides = []
          Data = {0101}
          object PreviewHeader: TVXOutHeader
            Height = 26
            Align = alTop
            Caption = 'Team meeting on Friday'
            RightCaption = 'Anna Berg'
            Color = clBtnFace
            BorderSides = [bdBottom]
            BorderSideSize = 1
            BorderColor = clBtnShadow
          end
          object Preview: TPanel
            Align = alClient
            BevelOuter = bvNone
            Color = clWindow
            Caption = 'The team meets on Friday at ten in the small room.'
          end
        end
      end
    end
  end
end
)FORM";

namespace {

// Written only where the file is missing: a change to this text does not reach a folder that
// already has it.
const char* const ReadMeText =
    "This folder belongs to vxdemo, the demo of the vxout components.\n"
    "\n"
    "The Shortcuts group of the demo's Outlook bar points at this folder and at this file;\n"
    "clicking one of them opens it with the desktop's opener.\n";

// Writes File with Text unless it is there; through a file of its own and a rename, so that two
// demos starting at once never see half a file.
void WriteIfMissing(const std::filesystem::path& File, const std::string& Text) {
  // An existing file is kept whatever it holds, so a user's edits survive.
  if (std::filesystem::exists(File))
    return;
  // For process 4711 the name becomes "Read me.txt.4711.part". The number keeps two demos from
  // writing to the same file, and staying in the same folder keeps the rename within one file
  // system.
  std::filesystem::path Part = File;
  Part += "." + std::to_string(::getpid()) + ".part";
  {
    // Binary, so the line ends are written as they stand. The block closes the stream before the
    // file is renamed.
    std::ofstream Out(Part, std::ios::binary);
    Out << Text;
    // The text is buffered, so a full disk may show only at the flush. Throwing here keeps an
    // incomplete file from getting the final name.
    if (!Out.flush())
      throw host::Exception("Cannot write " + Part.string());
  }
  std::error_code Error;
  // If another demo has put File there in the meantime, the rename replaces it with the same text.
  // The form with an error code does not throw, which leaves room to remove the part file first.
  std::filesystem::rename(Part, File, Error);
  if (Error) {
    // Error is used again just to keep remove from throwing; the message below does not need the
    // first code.
    std::filesystem::remove(Part, Error);
    throw host::Exception("Cannot write " + File.string());
  }
}

// A shortcut item of List: Caption with the demo picture Icon, opening File.
void AddFileItem(vx::TVXVertListView& List, const std::string& Caption, TDemoIcon Icon,
                 const std::filesystem::path& File) {
  auto* Item = host::As<vx::TVXVertListItem>(List.Items()->Add());
  Item->SetCaption(Caption);
  // The enumeration's value is the index, Folder being 9 and TextDocument 10. This holds as long
  // as the list's images came from FillDemoImages.
  Item->SetImageIndex(static_cast<int>(Icon));
  Item->SetFileName(File.string());
}

}  // namespace

// Makes the folder and its read-me file as needed and returns the path, such as /tmp/vxdemo. It
// can be called again: what exists is kept and what was deleted is made anew.
std::filesystem::path DemoFilesFolder() {
  std::error_code Error;
  // On failure the library returns an empty path, which would leave a plain "vxdemo" in the
  // current directory. That is why Error is tested before anything is created.
  std::filesystem::path Folder = std::filesystem::temp_directory_path(Error) / "vxdemo";
  if (Error)
    throw host::Exception("No temporary directory for the demo's files: " + Error.message());
  // A folder that is already there is no error.
  std::filesystem::create_directories(Folder, Error);
  if (Error)
    throw host::Exception("Cannot make " + Folder.string() + ": " + Error.message());
  WriteIfMissing(Folder / "Read me.txt", ReadMeText);
  return Folder;
}

// Called when the bar changes its active group, as OnChange in the form text says. Choosing the
// Calendar group makes the header read "Calendar".
void TDemoMainForm::OutBar1Change(host::TObject* Sender) {
  auto* Bar = host::As<vx::TVXOutBar>(Sender);
  auto* Header = host::As<vx::TVXOutHeader>(FindComponent("Header"));
  // A form file of the user's may name this class too and lack the header, and a bar may have no
  // active group; the header is then left as it is.
  if (!Bar || !Header || !Bar->GetActiveGroup())
    return;
  Header->SetCaption(Bar->GetActiveGroup()->Caption());
  // The right caption names the place of the item last opened, which no longer fits once the group
  // has changed.
  Header->SetRightCaption("");
}

// Serves both the bar and the folder list. Outbox in the folder list gives "Outbox" on the left of
// the header and "Folders", the panel's caption, on the right. The bool argument is left as the
// caller set it.
void TDemoMainForm::ItemExecute(host::TObject* Sender, vx::TVXVertListItem* Item, bool&) {
  auto* Header = host::As<vx::TVXOutHeader>(FindComponent("Header"));
  auto* List = host::As<host::TControl>(Sender);
  if (!Header || !List)
    return;
  Header->SetCaption(Item->Caption());
  // Where the item lies: the bar's group, or the folder panel.
  std::string Place;
  // The place is read from the parent of the list that sent the event. A parent of neither kind
  // leaves Place empty, which also clears what the previous item put there.
  if (auto* Group = host::As<vx::TVXOutBarGroup>(List->Parent()))
    Place = Group->Caption();
  else if (auto* Panel = host::As<vx::TVXCustomHeaderPanel>(List->Parent()))
    Place = Panel->Caption();
  Header->SetRightCaption(Place);
}

// Completes the form after its text has been read, for the built-in form and for a form file of
// this class alike. Components that are missing are passed over.
void TDemoMainForm::Loaded() {
  inherited::Loaded();
  // A dump of this form read back holds the pictures and the shortcuts already: they are made
  // once, not added a second time.
  for (const char* Name : {"LargeIcons", "SmallIcons"}) {
    // SmallIcons states no size in the form text, so the default size of an image list must be one
    // that FillDemoImages accepts.
    auto* List = host::As<host::TCustomImageList>(FindComponent(Name));
    if (List && List->Count() == 0)
      FillDemoImages(*List);
  }
  // The disk is touched only when the form has this list.
  if (auto* Shortcuts = host::As<vx::TVXVertListView>(FindComponent("ShortcutsList"))) {
    // Fetched before the list is cleared, so a folder that cannot be made leaves the items as they
    // were read.
    const std::filesystem::path Folder = DemoFilesFolder();
    // Unlike the pictures, the items are replaced at each load, because their paths belong to the
    // temporary directory of this machine. Items that a script had added before a dump are dropped
    // here as well.
    Shortcuts->Items()->Clear();
    AddFileItem(*Shortcuts, "Demo files", TDemoIcon::Folder, Folder);
    AddFileItem(*Shortcuts, "Read me.txt", TDemoIcon::TextDocument, Folder / "Read me.txt");
  }
}

HOST_IMPLEMENT_CLASS(TDemoMainForm)

}  // namespace demo
