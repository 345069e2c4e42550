// The DANFCE data record: the XML of one or more notes flattened into eleven
// tables of text fields, formatted for printing (Brazilian number notation,
// dates as day/month/year, the homologation and contingency phrases, the
// complementary information split into a first part and a continuation).
// The DANFCE layouts read these tables; GerarJsonDados hands them on as JSON.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace nfc {

struct TnfcDanfceCampo
{
    QString Nome;
    int Tamanho = 255;
};

// An in-memory table of text fields. Detail tables carry the note's `nNF`
// first; their rows belong to the "Dados" row of the same `nNF`.
class TnfcDanfceTabela
{
public:
    TnfcDanfceTabela(const QString &nome, std::vector<TnfcDanfceCampo> campos);

    const QString &Nome() const { return nome_; }
    const std::vector<TnfcDanfceCampo> &Campos() const { return campos_; }
    int RecordCount() const { return int(linhas_.size()); }
    // -1 when the table has no such field.
    int Indice(const QString &campo) const;

    void Esvaziar() { linhas_.clear(); }
    // A new current row (the last one).
    void Acrescentar();
    // A new last row, of the note numbered `nNF`.
    void AcrescentarDaNota(const QString &nNF);
    QString Valor(int linha, const QString &campo) const;
    // Of the current row; "" when empty.
    QString Valor(const QString &campo) const;
    void Definir(const QString &campo, const QString &valor);
    // Of row `linha` (nothing when there is no such row).
    void Definir(int linha, const QString &campo, const QString &valor);
    // The rows whose `nNF` is `nNF` (all rows for a table without it).
    std::vector<int> LinhasDaNota(const QString &nNF) const;

private:
    QString nome_;
    std::vector<TnfcDanfceCampo> campos_;
    std::vector<QStringList> linhas_;
};

class TnfcNFCeDanfceDados
{
public:
    TnfcNFCeDanfceDados();
    virtual ~TnfcNFCeDanfceDados() = default;
    TnfcNFCeDanfceDados(const TnfcNFCeDanfceDados &) = delete;
    TnfcNFCeDanfceDados &operator=(const TnfcNFCeDanfceDados &) = delete;

    QString Xml;
    QString FraseContingencia;
    QString FraseHomologacao;
    QString ProtocoloEPEC;
    QString DataHoraEPEC;
    QString LineDelimiter;
    bool ValidarRegrasNegocio = true;
    int InfCplMaxCol = 68;
    int InfCplMaxRow = 7;
    bool ImprimirVolume = false;
    bool ExibirDetalhamento = false;
    QString DiretorioLogErro;
    bool ImprimirTarjaCancelada = false;

    // "Dados", "DadosItens", "vol", the five reference tables,
    // "DadosCobranca", "DadosPagamentos", "InfAdicObsFisco".
    TnfcDanfceTabela &Tabela(const QString &nome);
    const TnfcDanfceTabela &Tabela(const QString &nome) const;
    const std::vector<std::unique_ptr<TnfcDanfceTabela>> &Tabelas() const { return tabelas_; }
    // The detail tables of "Dados", in the order they nest.
    static const QStringList &Detalhes();

    // Fills the tables from `Xml`; `parametros` are lines of name=value, of
    // which only ParamsAvancados is read here.
    void CarregarDados(const QString &parametros);
    // The tables as the JSON the layouts read (the listed tables that are no
    // one's detail, each row with its detail rows nested).
    QString GerarJsonDados(const QStringList &tabelas) const;
    void EsvaziarTabelas();

    virtual void PreencherItem(const QString &det, const QString &nItem);
    virtual void PreencherCodigoBarras();
    virtual void PreencherTransporte();
    virtual void PreencherIdentificacao();
    virtual void ValidarXml() = 0;
    virtual int TipoEmissao() = 0;
    virtual void PreencherLinhaObsCont(const QString &obsCont);
    virtual int QuantidadeNotas();
    virtual void PreencherPagamentos(const QString &infNFe);

protected:
    // First element of that local name in the note, as XML.
    QString Grupo(const QString &nome) const;
    // Text of element `tag` inside group `grupo` of the note (entities decoded).
    QString Valor(const QString &grupo, const QString &tag) const;
    QString ValorEm(const QString &texto, const QString &tag) const;
    QString Parametro(const QString &nome) const;
    [[noreturn]] void Falha(const QString &mensagem) const;
    // Payments one row per detPag (else per pag).
    virtual bool PagamentosPorDetalhe() const { return false; }

    std::vector<std::unique_ptr<TnfcDanfceTabela>> tabelas_;
    TnfcDanfceTabela &dados_;
    QString nota_;
    QStringList avancados_; // name=value items of ParamsAvancados

private:
    TnfcDanfceTabela &Criar(const QString &nome, std::vector<TnfcDanfceCampo> campos);
    QString TextoDaNota(int i);
    // Each block <bloco> inside the note's group <grupo> as a new row of this
    // note in `tabela`, whose fields `preenche(tabela, bloco)` fills.
    template <class Fn> void LinhasDosBlocos(TnfcDanfceTabela &tabela, const char *grupo, const char *bloco, Fn preenche);
    void PreencherVolumes();
    void PreencherObservacoes();
    void PreencherReferencias();
    void PreencherCobranca();
};

// The chain of the taxpayer manual versions; the component uses 50 and 60.
class TnfcNFCeDanfceDados202 : public TnfcNFCeDanfceDados
{
public:
    void ValidarXml() override;
    int TipoEmissao() override { return 1; }
    void PreencherIdentificacao() override;
    void PreencherTransporte() override;
};

class TnfcNFCeDanfceDados30 : public TnfcNFCeDanfceDados202
{
public:
    void ValidarXml() override;
    int TipoEmissao() override;
    void PreencherIdentificacao() override;
    void PreencherCodigoBarras() override;
};

class TnfcNFCeDanfceDados40 : public TnfcNFCeDanfceDados30
{
public:
    void PreencherIdentificacao() override;
    void PreencherItem(const QString &det, const QString &nItem) override;
    void PreencherTransporte() override;
};

class TnfcNFCeDanfceDados50 : public TnfcNFCeDanfceDados40
{
};

class TnfcNFCeDanfceDados60 : public TnfcNFCeDanfceDados50
{
public:
    void PreencherIdentificacao() override;

protected:
    bool PagamentosPorDetalhe() const override { return true; }
};

// Printing notation of the XML's numbers: "." becomes ",", and the digits
// before the comma are grouped by "." in threes (2500000.00 → 2.500.000,00).
QString FormatarValorDanfce(const QString &texto);
// Exactly `casas` places after a comma (12,5 → 12,50; 0,333 → 0,33); a text
// without a comma after its first character is kept whole.
QString CasasDecimaisDanfce(const QString &texto, int casas);
// The complementary information in at most `linhas` lines of `colunas`
// characters; the rest of the text goes to `continuacao`.
QStringList QuebrarObservacoes(const QString &texto, int colunas, int linhas, QString &continuacao);

} // namespace nfc
