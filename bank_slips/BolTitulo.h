// The slip title and its companions: address, bank, account, person and
// assignor. One title is one slip, one remittance record or one return record.
#pragma once

#include <QDate>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "bank_slips/BolMoeda.h"
#include "bank_slips/BolTipos.h"

class TBolCobCodBar;
class TBolDadosImpressao;

// "Valor do documento R$ … fora do limite do código de barras (0,00 a
// 99.999.999,99)": the slip and the remittance refuse such a title alike.
[[noreturn]] void FalharValorDocumento(const TBolMoeda &valor);

class TBolEndereco
{
public:
    QString Rua;
    QString Numero;
    QString Complemento;
    QString Bairro;
    QString Cidade;
    QString Estado;   // at most 2 characters
    QString CEP;      // at most 8 digits
    QString EMail;

    void Assign(const TBolEndereco &origem) { *this = origem; }
};

// The bank of an account, known by its three-digit code.
class TBolBanco
{
public:
    const QString &Codigo() const { return m_codigo; }
    // Three characters, zero-filled on the left; "000" and empty leave no code.
    void DefinirCodigo(const QString &codigo);
    QString Digito() const;
    // The bank class's name; reading it also takes the logo index.
    QString Nome() const;
    quint8 ImagemBanco() const { return m_imagem; }
    // The bank's own field of the slip; nothing fills it.
    const QString &UsoBanco() const { return m_usoBanco; }

    void Assign(const TBolBanco &origem) { DefinirCodigo(origem.m_codigo); }

private:
    QString m_codigo;
    QString m_usoBanco;
    mutable quint8 m_imagem = 0;
};

class TBolContaBancaria
{
public:
    TBolBanco Banco;
    QString CodigoAgencia;
    QString DigitoAgencia;
    QString NumeroConta;
    QString DigitoConta;
    QString Convenio;
    QString NomeCliente;

    void Assign(const TBolContaBancaria &origem);
};

class TBolPessoa
{
public:
    TTipoInscricao TipoInscricao = tiPessoaFisica;
    QString NumeroCPFCGC;
    QString Nome;
    QString SacadorAvalista;
    QString SacadorAvalistaCNPJ;
    TBolEndereco Endereco;
    TBolContaBancaria ContaBancaria;

    void Assign(const TBolPessoa &origem);
};

class TBolCedente : public TBolPessoa
{
public:
    QString CodigoCedente;
    QString DigitoCodigoCedente;

    void Assign(const TBolCedente &origem);
};

class TBolTitulo : public QObject
{
    Q_OBJECT
public:
    explicit TBolTitulo(QObject *owner = nullptr);
    ~TBolTitulo() override;

    TBoletoLayout BoletoLayout = blPadrao;
    bool PrintDialog = true;
    TTipoOcorrencia TipoOcorrencia = toRemessaRegistrar;
    QString OcorrenciaOriginal;
    QString DescricaoOcorrenciaOriginal;
    QString MotivoRejeicaoComando;
    QString DescricaoMotivoRejeicaoComando;
    QString LocalPagamento;
    TBolCedente Cedente;
    TBolPessoa Sacado;
    TBolMoeda TaxaJuros;
    QString SeuNumero;
    QString NossoNumero;
    QString NumeroDocumento;
    QString Carteira;
    QString VariacaoCarteira;
    TAceiteDocumento AceiteDocumento = adNao;
    TEspecieDocumento EspecieDocumento = edDuplicataMercantil;
    QDate DataProcessamento;
    QDate DataDocumento;
    QDate DataVencimento;
    QString Referencia;
    QDate DataOcorrencia;
    QDate DataCredito;
    QDate DataAbatimento;
    QDate DataDesconto;
    QDate DataMoraJuros;
    QDate DataProtesto;
    QDate DataBaixa;
    TBolMoeda ValorDocumento;
    TBolMoeda ValorDespesaCobranca;
    TBolMoeda ValorEmprestimoEntregue;
    TBolMoeda ValorAbatimento;
    TBolMoeda ValorDesconto;
    TBolMoeda ValorMoraJuros;
    TBolMoeda ValorIOF;
    TBolMoeda ValorOutrasDespesas;
    TBolMoeda ValorOutrosCreditos;
    TBolMoeda ValorRecebido;
    QStringList Instrucoes;
    TEmissaoBoleto EmissaoBoleto = ebClienteEmite;
    TLayoutNN LayoutNN = lnN11;
    const QImage *ImagemEmpresa = nullptr;   // carried, not owned
    TBolMoeda ValorMulta;
    QDate DataMulta;

    static QString Versao() { return QStringLiteral("1.0.0"); }

    // Copies everything but BoletoLayout, TaxaJuros, ValorEmprestimoEntregue
    // and the print data set.
    void Assign(const TBolTitulo &origem);

    QString CalcularDigitoNossoNumero() const;
    std::unique_ptr<TBolCobCodBar> MontarCodigoBarra() const;

    // Appends this title as one slip of the batch.
    void PrepararImpressao();
    // Drops the batch; the next PrepararImpressao starts an empty one.
    void LiberarImpressao();
    // Preview or print the batch on the slip layout form, then empty it.
    void Visualizar();
    void Imprimir();
    // The batch as a PDF file, one page per standard slip (or the booklet
    // strips), then emptied like after a print.
    void GerarPDF(const QString &arquivo);

    // The prepared batch, or null before the first PrepararImpressao.
    const TBolDadosImpressao *DadosImpressao() const { return m_impressao.get(); }

private:
    std::unique_ptr<TBolDadosImpressao> m_impressao;
    QString m_id;   // the print field "ID"; nothing fills it
};
