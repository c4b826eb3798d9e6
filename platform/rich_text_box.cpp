/*
 * Carries out the RichTextBox operations on the QTextEdit's own document. Loading reads RTF
 * straight into that document, or into a fresh one swapped in and kept only if a check passes.
 * Selection, text and formatting calls work on a copy of the text cursor and then set it back.
 * insertFormat_ is the shared state: loads and SetSelStart/SetSelLength refresh it through
 * TakeFormatAtCursor, the character Set... calls merge into it, and SetSelText writes with it.
 */
#include "platform/rich_text_box.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <algorithm>

#include "navlib/hooks.h"
#include "platform/message_box.h"
#include "platform/rtf_reader.h"

namespace orvex {

// With no undo and no rich paste, the document changes only through these methods; taking the
// format here gives SetSelText a format even before any load.
RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setAcceptRichText(false);
    TakeFormatAtCursor();
}

bool RichTextBox::LoadFile(const QString& path, QString* error) {
    const RtfReadResult r = ReadRtfFile(path, *document());
    if (!r.ok) {
        if (error) *error = r.error;
        return false;
    }
    // A fresh cursor on the document puts the insertion point at position 0 with no selection, so
    // no cursor from the old content is left behind.
    setTextCursor(QTextCursor(document()));
    TakeFormatAtCursor();
    return true;
}

bool RichTextBox::LoadFileChecked(const QString& path,
                                  const std::function<QString(const QTextDocument&)>& check,
                                  QString* error) {
    // A new document, set up as the box's own, is read in place of the
    // content; the old one is kept aside (out of the text control's hands,
    // which deletes a document of its own when given another) until the new
    // one is found good. The page size stays the box's: a box never laid
    // out (never shown) lays the document out when it is shown, not at
    // each piece read or filled in.
    QTextDocument* old = document();
    const QSizeF pageSize = old->pageSize();
    const QTextCursor oldCursor = textCursor();
    auto* doc = new QTextDocument(this);
    doc->setUndoRedoEnabled(false);
    doc->setDefaultFont(old->defaultFont());
    doc->setDefaultTextOption(old->defaultTextOption());
    doc->setDocumentMargin(old->documentMargin());
    doc->setIndentWidth(old->indentWidth());
    doc->setUseDesignMetrics(old->useDesignMetrics());
    old->setParent(this);
    setDocument(doc);
    // The page size is set on the new document once it is the one shown.
    doc->setPageSize(pageSize);
    const RtfReadResult r = ReadRtfFile(path, *doc);
    // A read error comes first and the check then never runs; an empty check accepts whatever was
    // read.
    const QString problem = !r.ok ? r.error : check ? check(*doc) : QString();
    if (!problem.isEmpty()) {
        // The old document is put back before the new one is deleted, so the control is showing
        // the old one when the new one goes.
        setDocument(old);
        old->setPageSize(pageSize);
        setTextCursor(oldCursor);
        TakeFormatAtCursor();
        delete doc;
        if (error) *error = problem;
        return false;
    }
    // The old document was reparented to the box, so it would otherwise live on until the box
    // does.
    delete old;
    setTextCursor(QTextCursor(doc));
    TakeFormatAtCursor();
    return true;
}

bool RichTextBox::SetFileName(const QString& path) {
    QString error;
    if (!LoadFile(path, &error)) {
        ShowMessage(kIconExclamation + kButtonsOk, QStringLiteral(" File access error"),
                    QStringLiteral("The document could not be read.\r\n") + error, window());
        return false;
    }
    // The name changes only after a successful read.
    fileName_ = path;
    return true;
}

QString RichTextBox::Text() const {
    return document()->toRawText();
}

int RichTextBox::TextLength() const {
    // characterCount includes the final paragraph separator every document has, so "ab" gives 3
    // and a length of 2; an empty document gives 0.
    return std::max(0, document()->characterCount() - 1);
}

void RichTextBox::SetSelStart(int position) {
    QTextCursor c = textCursor();
    // For example, -5 becomes 0, and 99 in a 10-character text becomes 10. A plain setPosition
    // also drops any selection.
    c.setPosition(std::clamp(position, 0, TextLength()));
    setTextCursor(c);
    TakeFormatAtCursor();
}

int RichTextBox::SelStart() const {
    return textCursor().selectionStart();
}

void RichTextBox::SetSelLength(int length) {
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    // The selection always grows forward from its start, and a negative length counts as 0. For
    // example, start 4 and length 3 in a 5-character text select only position 4 to 5.
    c.setPosition(start);
    c.setPosition(std::clamp(start + std::max(0, length), 0, TextLength()),
                  QTextCursor::KeepAnchor);
    setTextCursor(c);
    TakeFormatAtCursor();
}

int RichTextBox::SelLength() const {
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

QString RichTextBox::SelText() const {
    return textCursor().selectedText();
}

void RichTextBox::TakeFormatAtCursor() {
    QTextCursor c = textCursor();
    if (c.hasSelection()) {
        // The format of the first selected character.
        QTextCursor first(document());
        // A cursor's charFormat is that of the character before it, so start + 1 gives the format
        // of the first selected character.
        first.setPosition(c.selectionStart() + 1);
        insertFormat_ = first.charFormat();
    } else {
        insertFormat_ = c.charFormat();
    }
    // A format taken from an image or other embedded object would otherwise mark the inserted text
    // as that object.
    insertFormat_.clearProperty(QTextFormat::ObjectIndex);
    insertFormat_.clearProperty(QTextFormat::ImageName);
    insertFormat_.clearProperty(QTextFormat::ObjectType);
}

void RichTextBox::SetSelText(const QString& text) {
    QTextCursor c = textCursor();
    c.beginEditBlock();
    if (c.hasSelection()) c.removeSelectedText();
    QString t = text;
    // "\r\n" is replaced first: "a\r\nb" then makes two paragraphs, where replacing the single
    // characters first would give an empty paragraph between them.
    t.replace(QLatin1String("\r\n"), QString(QChar::ParagraphSeparator));
    t.replace(QLatin1Char('\r'), QChar::ParagraphSeparator);
    t.replace(QLatin1Char('\n'), QChar::ParagraphSeparator);
    const QStringList parts = t.split(QChar::ParagraphSeparator);
    for (int i = 0; i < parts.size(); ++i) {
        // Every part after the first opens a paragraph. Empty parts insert no text, so "a\n\nb"
        // leaves an empty middle paragraph.
        if (i > 0) c.insertBlock(c.blockFormat(), insertFormat_);
        if (!parts[i].isEmpty()) c.insertText(parts[i], insertFormat_);
    }
    c.endEditBlock();
    // insertFormat_ is not retaken here, so successive inserts share one format.
    setTextCursor(c);
}

bool RichTextBox::MoveToNextOf(const QString& characters) {
    const QString raw = Text();
    const int from = SelStart();
    // The search includes the insertion point itself. A cursor already on a placeholder stays
    // there, so the caller must step past it.
    for (int i = std::max(0, from); i < raw.size(); ++i) {
        if (characters.contains(raw[i])) {
            SetSelStart(i);
            return true;
        }
    }
    SetSelStart(TextLength());
    return false;
}

void RichTextBox::MergeSelection(const QTextCharFormat& f) {
    QTextCursor c = textCursor();
    // With nothing selected, only the format of the next insertion changes.
    if (c.hasSelection()) c.mergeCharFormat(f);
    insertFormat_.merge(f);
}

void RichTextBox::SetSelColor(const QColor& colour) {
    QTextCharFormat f;
    f.setForeground(colour);
    MergeSelection(f);
}

void RichTextBox::SetSelFontName(const QString& family) {
    QTextCharFormat f;
    f.setFontFamilies(QStringList{family});
    MergeSelection(f);
}

void RichTextBox::SetSelFontSize(double points) {
    // The negated test also turns away zero, negative sizes and NaN.
    if (!(points > 0.0)) return;
    QTextCharFormat f;
    f.setFontPointSize(std::min(points, 1638.0));
    MergeSelection(f);
}

void RichTextBox::SetSelBold(bool on) {
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    MergeSelection(f);
}

void RichTextBox::SetSelItalic(bool on) {
    QTextCharFormat f;
    f.setFontItalic(on);
    MergeSelection(f);
}

void RichTextBox::SetSelUnderline(bool on) {
    QTextCharFormat f;
    f.setFontUnderline(on);
    MergeSelection(f);
}

void RichTextBox::MergeBlocks(const QTextBlockFormat& f) {
    QTextCursor c = textCursor();
    c.mergeBlockFormat(f);  // every paragraph the selection touches
}

void RichTextBox::SetSelIndent(int twips) {
    QTextBlockFormat f;
    f.setLeftMargin(twips / kTwipsPerPixel);
    MergeBlocks(f);
}

void RichTextBox::SetSelHangingIndent(int twips) {
    QTextBlockFormat f;
    f.setTextIndent(twips / kTwipsPerPixel);
    MergeBlocks(f);
}

void RichTextBox::SetSelRightIndent(int twips) {
    QTextBlockFormat f;
    f.setRightMargin(twips / kTwipsPerPixel);
    MergeBlocks(f);
}

void RichTextBox::SetSelAlignment(Qt::Alignment alignment) {
    QTextBlockFormat f;
    f.setAlignment(alignment);
    MergeBlocks(f);
}

void RichTextBox::SetBulletIndent(int twips) {
    bulletIndentTwips_ = std::max(0, twips);
    // Lists indent by the document's indent width: the bullet stands that
    // far to the left of the text.
    document()->setIndentWidth(std::max(1.0, bulletIndentTwips_ / kTwipsPerPixel));
}

void RichTextBox::SetSelBullet(bool on) {
    QTextCursor c = textCursor();
    c.beginEditBlock();
    if (on) {
        const int start = c.selectionStart(), end = c.selectionEnd();
        QTextList* list = nullptr;
        // A block already in a list makes that list the one later plain blocks join. Only a plain
        // block with no list before it starts a new disc list. For example, plain, listed, plain:
        // the first block starts its own list, and the third joins the second's list.
        for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() <= end;
             b = b.next()) {
            if (b.textList()) {
                list = b.textList();
                continue;
            }
            if (!list) {
                QTextCursor bc(b);
                QTextListFormat lf;
                lf.setStyle(QTextListFormat::ListDisc);
                lf.setIndent(1);
                list = bc.createList(lf);
            } else {
                list->add(b);
            }
        }
    } else {
        const int start = c.selectionStart(), end = c.selectionEnd();
        for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() <= end;
             b = b.next()) {
            // Each block in the range gets indent 0, whether it was in a list or not.
            if (QTextList* list = b.textList()) list->remove(b);
            QTextCursor bc(b);
            QTextBlockFormat bf = bc.blockFormat();
            bf.setIndent(0);
            bc.setBlockFormat(bf);
        }
    }
    c.endEditBlock();
}

void RichTextBox::Refresh() {
    viewport()->update();
}

}  // namespace orvex
