// The part data sets that hold an NFC-e before it becomes XML: each group of
// the layout is a part (an in-memory table of text fields) built at run time
// from an XML dictionary, with records, master/detail links, the record
// check and the rendering of fields, groups and templates into XML text.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QXmlStreamAttributes;

namespace nfc {

enum TEstadoRegistro { dsInactive, dsBrowse, dsInsert, dsEdit };

class TXmlDataSetNFCe;
class TnfcXMLDataSetNFCe;

// A text field of a part. Its value is that of the part's current record
// (or of the record being inserted or edited); a field never set is null.
class TXmlFieldNFCe
{
public:
    TXmlFieldNFCe(TXmlDataSetNFCe *parte, const QString &nome, int tamanho);
    virtual ~TXmlFieldNFCe() = default;

    const QString &FieldName() const { return nome_; }
    // Part name followed by the field name; unique across the parts.
    QString ComponentName() const;
    int Size() const { return tamanho_; }
    TXmlDataSetNFCe *DataSet() const { return parte_; }
    int Index() const { return indice_; }

    bool IsNull() const;
    QString AsString() const;
    // Only while the part inserts or edits a record; a longer text is cut to
    // Size, as the layout's maximum.
    void SetAsString(const QString &valor);
    void Clear();

    // The allowed values: EnfcDataSetException when the text is not empty and
    // not among them (letter case ignored).
    virtual void ValidarConteudo() const;

    bool Required = false;
    bool TagVazia = false;
    bool Visible = false;
    QString TpNode;
    QStringList Enum;
    QString Dica;
    QString DisplayLabel;

private:
    friend class TXmlDataSetNFCe;
    TXmlDataSetNFCe *parte_;
    QString nome_;
    int tamanho_;
    int indice_ = -1;
};

class TnfcNFCeXMLField : public TXmlFieldNFCe
{
public:
    using TXmlFieldNFCe::TXmlFieldNFCe;
    QString Rec;
};

// One part: its fields in dictionary order and its records.
class TXmlDataSetNFCe
{
public:
    TXmlDataSetNFCe(const QString &nome, TnfcXMLDataSetNFCe *dono);

    const QString &Name() const { return nome_; }
    TnfcXMLDataSetNFCe *Dono() const { return dono_; }

    QString TagGrupo;
    QString NomeMestre;
    QString CampoMestre;
    QString CampoChave;

    void AdicionarCampo(std::unique_ptr<TXmlFieldNFCe> campo);
    const std::vector<std::unique_ptr<TXmlFieldNFCe>> &Fields() const { return campos_; }
    // Case-insensitive; nullptr when the part has no such field.
    TXmlFieldNFCe *FindField(const QString &nome) const;

    TEstadoRegistro State() const { return estado_; }
    bool Active() const { return estado_ != dsInactive; }
    void Open();
    void Close();
    void EmptyDataSet();
    // Appends a record (the pending one posted first when it holds data,
    // else dropped) and runs the part set's new-record event.
    void Append();
    // Edits the current record; on an empty part, appends one.
    void Edit();
    // Runs the record check, then stores the pending record.
    void Post();
    void Cancel();

    // Navigation over the records the master link shows.
    void First();
    void Next();
    bool Eof() const { return eof_ || Vista().empty(); }
    bool IsEmpty() const { return Vista().empty(); }
    int RecordCount() const { return int(Vista().size()); }

    // The detail shows only the records whose key field holds the master's
    // current value of its master field; nullptr removes the link.
    void LigarMestre(TXmlDataSetNFCe *mestre, const QString &campoChave, const QString &campoMestre);
    TXmlDataSetNFCe *Mestre() const { return mestre_; }

private:
    friend class TXmlFieldNFCe;
    struct Registro
    {
        std::vector<QString> valores;
        std::vector<bool> definidos;
    };
    std::vector<int> Vista() const;
    int Atual() const;
    const Registro *RegistroAtual() const;
    Registro RegistroVazio() const;
    void ExigeAberta() const;

    QString nome_;
    TnfcXMLDataSetNFCe *dono_;
    std::vector<std::unique_ptr<TXmlFieldNFCe>> campos_;
    QHash<QString, TXmlFieldNFCe *> porNome_;
    QHash<QString, TXmlFieldNFCe *> porNomeExato_;
    std::vector<Registro> registros_;
    Registro pendente_;
    TEstadoRegistro estado_ = dsInactive;
    int cursor_ = -1;
    bool eof_ = true;
    TXmlDataSetNFCe *mestre_ = nullptr;
    int chave_ = -1;
    QString campoMestre_;
};

// The set of parts built from one dictionary: lookups, record handling,
// checks and the rendering of the parts into XML text.
class TnfcXMLDataSetNFCe
{
public:
    TnfcXMLDataSetNFCe() = default;
    virtual ~TnfcXMLDataSetNFCe() = default;
    TnfcXMLDataSetNFCe(const TnfcXMLDataSetNFCe &) = delete;
    TnfcXMLDataSetNFCe &operator=(const TnfcXMLDataSetNFCe &) = delete;

    const std::vector<std::unique_ptr<TXmlDataSetNFCe>> &ListDataSets() const { return partes_; }
    const QString &XMLDicionario() const { return dicionario_; }
    // Not empty: the parts are replaced by those of the dictionary.
    void SetXMLDicionario(const QString &arquivo);
    QString DiretorioLogErro;

    virtual void CarregarDicionario();
    virtual std::unique_ptr<TXmlFieldNFCe> CriarCampo(TXmlDataSetNFCe *parte, const QString &nome, int tamanho);
    virtual void LerAtributosCampo(const QXmlStreamAttributes &no, TXmlFieldNFCe *campo);

    // The part of the upper-cased name: EnfcDataSetException otherwise.
    TXmlDataSetNFCe *Parte(const QString &nome) const;
    // The first field, in part order, whose component name is part + name
    // (case ignored): EnfcDataSetFieldNotFoundException otherwise.
    TXmlFieldNFCe *ObterCampo(const QString &nome) const;
    virtual void IniciarParte(const QString &nomeParte);
    virtual void GravarParte(const QString &nomeParte);
    virtual void LimparPartes();
    virtual void LigarMestreDetalhe(int modo);
    virtual bool PossuiDados(const TXmlDataSetNFCe *parte) const;
    virtual int ProximoHandle(const TXmlDataSetNFCe *parte, bool avancar);

    virtual QString CampoXml(const TXmlFieldNFCe *campo) const;
    virtual QString CampoXmlPorNome(const TXmlDataSetNFCe *parte, const QString &nome) const;
    virtual QString CamposXml(const TXmlDataSetNFCe *parte, const QStringList &nomes) const;
    virtual QString GrupoXml(const TXmlDataSetNFCe *parte) const;
    virtual QString ExpandirModelo(const QString &modelo) const;

    // Record events of every part.
    virtual void ValidarRegistro(TXmlDataSetNFCe *parte);
    virtual void AntesDeIncluir(TXmlDataSetNFCe *parte);
    virtual void AposIncluir(TXmlDataSetNFCe *parte);

protected:
    int ModoMestreDetalhe() const { return modo_; }
    // The part of exactly this name, or nullptr.
    TXmlDataSetNFCe *ParteSeHouver(const QString &nomeExato) const { return partesPorNome_.value(nomeExato); }

private:
    std::vector<std::unique_ptr<TXmlDataSetNFCe>> partes_;
    QHash<QString, TXmlDataSetNFCe *> partesPorNome_;
    QHash<QString, TXmlFieldNFCe *> campos_;
    QString dicionario_;
    QHash<QString, int> contadores_;
    int modo_ = 0;
};

} // namespace nfc
