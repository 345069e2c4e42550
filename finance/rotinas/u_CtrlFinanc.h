// The settlement engine: tCtrlFinanc settles receivables or payables (one
// operation in recop/pagop, one line per document in recebido/pago) and
// reverses an operation. It opens no transaction: callers wrap Quita and
// Estorna in one and roll back on any exception. tFinanc is one document,
// tCheque/tCtrlCheque the cheques taken in payment, tPessoaFinanc the person.
#pragma once

#include "frame/core/Currency.h"
#include "frame/session/Util.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TDados;
class TDataSet;

// The person a statement or a document belongs to (a `cliente` row).
class tPessoaFinanc
{
public:
    bool Carrega(int codigo);
    void Limpa() { *this = tPessoaFinanc(); }

    int codigo = 0;
    QString nome, cpfCgc, rg, endereco, bairro, cep, cidade, uf, posicao;
    int numero = 0;
    int segto = 0;
    int diasVnd = 0;
    int banco = 0;          // at_banco: preferred slip account
    Currency limite;
};

// A cheque taken in payment.
struct tCheque
{
    int Banco = 0;
    QString Agencia;
    QString Conta;          // account + "-" + digit
    int Numero = 0;
    QDate Emissao;
    QDate Vencto;
    Currency Valor;
    QString CpfCgc;
    QString Refcia;
    QString Obs;
};

// The cheques entered for one settlement.
class tCtrlCheque
{
public:
    // Opens the cheque entry for `valor` through the installed dialog (the
    // entry screen installs it); false when nothing was entered or there is
    // no dialog ("Função indisponível neste momento.").
    bool LancaCheques(Currency valor);
    Currency TotalCheques() const;
    void LimpaCheques() { cheques.clear(); }

    QList<tCheque> cheques;

    using Dialogo = std::function<bool(tCtrlCheque &ctrl, Currency valor)>;
    static void SetDialogo(Dialogo dialogo);
};

// One receivable (`receber`) or payable (`pagar`).
class tFinanc : public tUtil
{
public:
    tFinanc();
    void SetReceber(bool receber);
    bool GetReceber() const { return receber_; }
    void Limpa();
    // Loads the document; `pessoa` is used when given, else the document's
    // own responsible is loaded. The late charge is computed for `dataCalculo`
    // (a null date gives none). False when the code matches no row.
    bool Carrega(int codigo, const tPessoaFinanc *pessoa = nullptr, QDate dataCalculo = QDate());
    // The same from the current row of a query of SqlCarga (one statement
    // for many documents: end it with the WHERE and ORDER BY wanted).
    void CarregaDaLinha(TDataSet &q, const tPessoaFinanc *pessoa, QDate dataCalculo);
    static QString SqlCarga(bool receber);

    int Codigo = 0;
    QString Docto;
    tPessoaFinanc Pessoa;
    QString Parcela;
    QString Posicao;
    QDate Emissao;
    QDate Vencto;
    QDate DtUltQuitacao;
    Currency Valor;
    Currency ValorAb;
    QDateTime DtStatus;
    int Portador = 0;
    int Processo = 0;
    int UserAtu = 0;
    Currency Taxa;
    QString Refcia;
    int CodFil = 0;
    int NumeroNF = 0;
    QString Obs;
    int GrConta = 0;
    int Banco = 0;
    QString Agencia;
    QString Conta;
    QString CpfCgcCheque;
    bool ChequeDevolvido = false;
    QDate DataCalculo;
    // From when interest runs: the last settlement when on or after the due
    // date, else the due date (payables: the calculation date).
    QDate DtReferencia;
    Currency DescAcres;
    bool Selecionado = false;
    QDate DtQuitado;

    int Carencia = 0;
    Currency Multa;
    Currency Juros;

    // Set by the management ledger postings, 0 on load.
    int CntCusto = 0, ContaJuros = 0, ContaMulta = 0, ContaDesconto = 0;
    Currency ValorJuros, ValorMulta, ValorDesconto;

    // As read from the database by Carrega: the settlement refuses a
    // document whose row no longer holds them.
    Currency ValorAbLido;
    QString PosicaoLida;
    bool Carregado = false;

private:
    void calculaAcrescimo(QDate x);
    bool receber_ = true;
};

class tCtrlFinanc : public tUtil
{
public:
    tCtrlFinanc();
    ~tCtrlFinanc() override;

    void SetReceber(bool receber);
    bool GetReceber() const { return Receber; }
    void SetUsuario(int usuario) { Usuario = usuario; }
    void SetFilial(int filial) { Filial = filial; }
    // Refuses a date later than now ("Data de quitação não pode ser maior que data atual.").
    void SetDataQuitacao(const QDateTime &data);
    void SetDataQuitacao(const QDate &data) { SetDataQuitacao(QDateTime(data, QTime(0, 0))); }
    QDateTime GetDataQuitacao() const { return DataQuitacao; }

    void Limpa();
    // Loads the person's documents of the current kind (every branch), with
    // the late charge for `data`. `filtroPos` is empty or one of AB, PG, CA.
    void Extrato(int pessoa, const QString &filtroPos, const QDateTime &data);
    int AdicionaDocto();
    int AdicionaDocumento() { return AdicionaDocto(); }
    bool Seleciona(int codigo, bool selecionado);
    bool SelecionaDocumento(int codigo, bool selecionado) { return Seleciona(codigo, selecionado); }
    void Totaliza();
    void ZeraTotais();
    void RateiaDescAcres(Currency valor);

    Currency GetAVencer() const { return AVencer; }
    Currency GetVencido() const { return Vencido; }
    Currency GetAcrescimo() const { return Acrescimo; }
    Currency GetTotalAberto() const { return AVencer + Vencido; }
    Currency GetTotalGeral() const { return GetTotalAberto() + Acrescimo; }
    Currency TotalDebito() const { return GetTotalAberto(); }
    Currency TotalAcrescimos() const { return Acrescimo; }
    Currency TotalGeral() const { return GetTotalGeral(); }

    // Settles the selected documents; the operation number.
    int Quita(const QString &localOp, const QString &obs, Currency dinheiro, Currency cheque, Currency outros);
    // The same with the amounts in the order some callers pass them.
    int Quitar(const QString &localOp, const QString &obs, Currency outros, Currency cheque, Currency dinheiro)
    {
        return Quita(localOp, obs, dinheiro, cheque, outros);
    }
    // Reverses the operation; false when it has no settlement lines. An
    // operation already reversed is refused.
    bool Estorna(int operacao, bool receber);
    bool EstornarQuitacao(int operacao, bool receber) { return Estorna(operacao, receber); }

    tFinanc &Docto(int i) { return *Doctos[size_t(i)]; }
    int Count() const { return int(Doctos.size()); }

    bool Receber = true;
    int Usuario = 0;
    int Filial = 0;
    QDateTime DataQuitacao;
    Currency AVencer;
    Currency Vencido;
    Currency Acrescimo;
    tPessoaFinanc Pessoa;
    std::vector<std::unique_ptr<tFinanc>> Doctos;
    int IndiceSel = -1;
    tCtrlCheque Cheques;

private:
    void soma(const tFinanc &d);
    void conferePosicoes();
    void relancaPagar(const tFinanc &d, int operacao, const QDateTime &agora);
    void lancaReceberCheque(const tCheque &c, int operacao, const QDateTime &agora);
};

// The text screens show for an origin letter of recop/pagop.localOp.
QString TextoLocalOp(const QString &letra);
// The text screens show for a document position.
QString TextoPosicaoFinanc(const QString &posicao);
// The server's current date and time (to the second).
QDateTime AgoraServidor();
