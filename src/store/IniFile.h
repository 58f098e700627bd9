#pragma once
// An INI data file held in memory for one operation: load once, read and write keys,
// commit once. Section and key names match without regard to letter case; lines the
// parser does not understand are kept as they are and otherwise ignored. What a hand-edited
// file may bring is tolerated on reading: a UTF-8 byte-order mark, blanks around values.
//
// Built for files that grow for years: a section is parsed only when it is read, and a
// commit writes only what changed — the sections changed where they stand, when their length
// stayed, and the file from the first section that grew or shrank onwards, through a
// rollback file so that the change is whole or not at all. A file loaded from a path is kept
// by the process and used again, unparsed sections and all, as long as it is unchanged on
// disk (same identity); a change by anybody else is read afresh.

#include "FileIo.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class IniFile {
public:
    // Longest value text a read returns.
    static constexpr int MaxValueLength = 2047;
    // Room for key names (each followed by a separator) in a key listing.
    static constexpr int KeyListLimit = 16384;

    // How the lines are stored on disk: as text, or each line enciphered (the encoded form of
    // orvconfig.cfg).
    enum class Form { Plain, Encoded };

    // An empty file not bound to a path (for building content in memory).
    IniFile() = default;
    IniFile(const IniFile&) = default;
    IniFile& operator=(const IniFile&) = default;
    IniFile(IniFile&& other) noexcept;
    IniFile& operator=(IniFile&& other) noexcept;
    // A file that is unchanged on disk goes back to the files kept for reuse.
    ~IniFile();
    // Loads the file; a missing file is empty. StoreError when it exists but cannot be read.
    explicit IniFile(const QString& path);
    // The same, with the lines stored in that form; without a form, in the form this process
    // last saw the unchanged file in (plain when it has not seen it).
    static IniFile load(const QString& path, std::optional<Form> form = std::nullopt);

    static IniFile fromBytes(const QByteArray& bytes, const QString& path = {},
                             Form form = Form::Plain);
    // The content in plain form, every line ended by CR LF.
    QByteArray toBytes() const;

    const QString& path() const { return m_path; }
    Form form() const { return m_form; }
    // The next commit writes the whole file in this form.
    void setForm(Form form);
    // True when the file existed when it was loaded (or has been written since).
    bool existsOnDisk() const { return m_disk.has_value(); }
    // True when a write changed the content since loading or the last commit.
    bool isModified() const { return m_modified; }

    // Writes the file, atomically, when something changed (or its form is to change).
    // StoreError on failure, and then the file on disk is unchanged. exactMode: see
    // fileio::writeAtomically (a file with an exact mode is written whole unless it has that
    // mode already).
    void commit(std::optional<unsigned> exactMode = std::nullopt);

    // The value without the blanks (spaces, tabs) around it.
    QString readString(const QString& section, const QString& key, const QString& def) const;
    // Signed 32-bit decimal or "0x" hexadecimal; anything else gives the default.
    int readInteger(const QString& section, const QString& key, int def) const;
    bool readBool(const QString& section, const QString& key, bool def) const;

    // Replaces the value in place, or appends the key to its section, or appends the
    // section to the file. Line breaks in a value are stored as spaces.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);

    void eraseSection(const QString& section);
    void deleteKey(const QString& section, const QString& key);

    bool hasSection(const QString& section) const;
    bool hasKey(const QString& section, const QString& key) const;
    // Key names of a section in file order, cut off at KeyListLimit characters.
    QStringList sectionKeys(const QString& section) const;
    // Every key name of a section in file order, however long the list.
    QStringList allKeys(const QString& section) const;
    // How many keys the section holds; a bound for loops over numbered keys, so that a
    // corrupt count ("Items=2000000000") cannot make a reader loop for ever.
    int keyCount(const QString& section) const;
    QStringList sectionNames() const;

    // Parses integer text by the rules of readInteger.
    static bool parseInteger(const QString& text, int& out);

    // Files this process keeps for reuse are dropped (tests that change files behind the
    // program's back in the same nanosecond would otherwise not be seen).
    static void forgetLoadedFiles();

private:
    struct Line {
        QString text;
        QString key; // case-folded key, empty for headers and junk
        // The line as it stands in the file (stored form, without its CR LF) while unchanged;
        // null for a line written since.
        QByteArray raw = {};
    };
    struct Section {
        QString name; // as written in the header; empty for the lines before the first
        // Erased: no longer part of the file (kept in the list so that indices stay).
        bool erased = false;
        // The section's lines as stored (in the file's form, each ended by CR LF) while it is
        // unchanged since it was loaded or committed.
        QByteArray stored;
        // Where `stored` stands in the file on disk; -1 when it is not on disk.
        qsizetype diskOffset = -1;
        bool changed = false;
        // The lines, parsed on first use; line 0 is the header (except for the preamble).
        mutable bool parsed = false;
        mutable QList<Line> lines;
        // folded key -> index of its first line, rebuilt when lines move
        mutable QHash<QString, qsizetype> keys;
        mutable bool keysDirty = true;
    };
    struct DiskState {
        qint64 size = 0;
        // The identity of the file as this object last saw it; an in-place change is only
        // made to exactly that file.
        fileio::Identity identity;
    };
    friend class LoadedFiles;

    static QString fold(const QString& s) { return s.toCaseFolded(); }
    static Line parseLine(const QString& text);
    static IniFile loadUncached(const QString& path, Form form);
    void parse(const Section& s) const;
    QByteArray storedLine(const QString& text) const;
    QByteArray storedSection(const Section& s) const;
    static size_t nameHash(const QString& name) { return qHash(fold(name.trimmed())); }
    static bool sameName(const Section& s, const QString& name) {
        return !s.erased && QString::compare(s.name, name.trimmed(), Qt::CaseInsensitive) == 0;
    }
    // Index of the first live section of that name, -1 for none.
    qsizetype sectionIndex(const QString& name) const;
    const Section* findSection(const QString& name) const;
    Section* findSection(const QString& name);
    // The section parsed and marked changed, for a write.
    Section& edit(Section& s);
    static qsizetype findKey(const Section& s, const QString& foldedKey);
    void rebuildIndex();
    void remember() const;

    QString m_path;
    Form m_form = Form::Plain;
    // The loaded bytes; unparsed sections point into them.
    QByteArray m_source;
    bool m_utf8 = false;         // read as UTF-8 (a byte-order mark)
    bool m_rewriteWhole = false; // the next commit writes the whole file (form, line ends)
    // The loaded bytes are not as this class writes them (UTF-8, line ends other than CR LF):
    // every section is written from its lines.
    bool m_fromLines = false;
    QList<Section> m_sections{Section{}}; // m_sections[0] is the lines before any section
    // Hash of the folded section name -> index of its first occurrence (names are compared on
    // every hit, so two names with one hash are told apart).
    QHash<size_t, qsizetype> m_index;
    bool m_duplicateNames = false; // a name stands in more than one header
    bool m_hashClashes = false;    // two names share a hash: a lookup may have to search
    // Sections changed, erased or added since the file was loaded or committed.
    QList<qsizetype> m_changed;
    std::optional<DiskState> m_disk;
    bool m_modified = false;
    // Loaded from its path by this process: goes back to the files kept for reuse.
    bool m_reusable = false;
};
