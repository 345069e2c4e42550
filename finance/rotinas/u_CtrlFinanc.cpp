/*
 * Loads receivables and payables, works out their late charges, settles a selection of them as one
 * operation and reverses such an operation. The document list is filled by Extrato or through
 * AdicionaDocto, marked with Seleciona and written by Quita, while Estorna starts again from the
 * operation's number. One flag, Receber, picks the set of tables and must be set before documents
 * are added. Each loaded document remembers the amount and position it was read with, and Quita
 * compares them with the database before writing. Neither Quita nor Estorna opens a transaction,
 * so the caller supplies one and rolls it back when a step aborts.
 */
#include "finance/rotinas/u_CtrlFinanc.h"

#include "frame/config/Config.h"
#include "frame/db/Dados.h"
#include "frame/db/FiltrosSql.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QHash>

namespace {

QVariant moeda(Currency c) { return QVariant::fromValue(c); }
// An invalid date becomes an empty QVariant, which is bound as NULL; a valid one is stored as
// midnight of that day.
QVariant dataHora(const QDate &d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); }
Currency r2(Currency c) { return c.rounded(2); }

// Currency as plain text: no grouping, no trailing zeros ("150", "150,5").
QString textoMoeda(Currency c)
{
    // Zeros are cut only while a point is left in the text. "150.0000" loses its zeros, then the
    // point, and stops at "150", so the zero of the whole part survives.
    QString s = c.toDecimalText(4);
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.')))) s.chop(1);
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString tabDoc(bool receber) { return receber ? QStringLiteral("receber") : QStringLiteral("pagar"); }
QString tabOp(bool receber) { return receber ? QStringLiteral("recop") : QStringLiteral("pagop"); }
QString tabLinha(bool receber) { return receber ? QStringLiteral("recebido") : QStringLiteral("pago"); }

tCtrlCheque::Dialogo &dialogoCheques()
{
    // Built on first use, so the dialog can be installed from another unit's start-up code
    // whatever the order of static initialisation.
    static tCtrlCheque::Dialogo d;
    return d;
}

}  // namespace

// Falls back to the workstation's clock when no valid time comes back from the database call.
// Milliseconds are dropped, so the stored times are whole seconds.
QDateTime AgoraServidor()
{
    QDateTime t = SQL_AcertaRelogio();
    if (!t.isValid()) t = QDateTime::currentDateTime();
    t.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
    return t;
}

QString TextoLocalOp(const QString &letra)
{
    static const QHash<QString, QString> textos = {
        {QStringLiteral("B"), QStringLiteral("Borderô")},
        {QStringLiteral("C"), QStringLiteral("Baixa Auto. Cheque")},
        {QStringLiteral("E"), QStringLiteral("Baixa por PAF-ECF")},
        {QStringLiteral("F"), QStringLiteral("Contas Gerenciais")},
        {QStringLiteral("G"), QStringLiteral("Baixa Automática")},
        {QStringLiteral("L"), QStringLiteral("Baixa Gerencial Automatizada")},
        {QStringLiteral("M"), QStringLiteral("Quitação Manual")},
        {QStringLiteral("O"), QStringLiteral("Conciliador")},
        {QStringLiteral("P"), QStringLiteral("Quitação por Pessoa")},
        {QStringLiteral("R"), QStringLiteral("Arq.Remessa Bancário")},
        {QStringLiteral("T"), QStringLiteral("Baixa Auto. Cartão")},
    };
    // An unknown letter is returned as it came, untrimmed, so a new code still shows up on screen
    // instead of a blank.
    return textos.value(letra.trimmed(), letra);
}

QString TextoPosicaoFinanc(const QString &posicao)
{
    const QString p = posicao.trimmed();
    if (p == QLatin1String("AB")) return QStringLiteral("Aberto");
    if (p == QLatin1String("PG")) return QStringLiteral("Quitado");
    if (p == QLatin1String("CA")) return QStringLiteral("Cancelado");
    if (p == QLatin1String("CH")) return QStringLiteral("Cheque");
    if (p == QLatin1String("TR")) return QStringLiteral("Transferido");
    return posicao;
}

// ---- tPessoaFinanc ----------------------------------------------------------

bool tPessoaFinanc::Carrega(int cod)
{
    // Clearing comes first, so a code of zero or less, or one not found, leaves an empty person
    // and not the previous one's data. The city is joined with LEFT JOIN: a customer without a
    // known city still loads, with city and state empty.
    Limpa();
    if (cod <= 0) return false;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT c.codigo, c.nome, c.cpfcgc, c.inscestrg, c.endereco, c.numero, c.bairro, c.cep, "
                                "c.posicao, c.segto, c.diasvnd, c.at_banco, c.limite, m.nome AS cidade, m.uf "
                                "FROM cliente c LEFT JOIN cidades m ON m.codigo = c.municipio WHERE c.codigo = :c"),
                 {{QStringLiteral("c"), cod}}, &q);
    if (q.IsEmpty()) return false;
    codigo = q.FieldByName(QStringLiteral("codigo")).AsInteger();
    nome = q.FieldByName(QStringLiteral("nome")).AsString().trimmed();
    cpfCgc = q.FieldByName(QStringLiteral("cpfcgc")).AsString().trimmed();
    rg = q.FieldByName(QStringLiteral("inscestrg")).AsString().trimmed();
    endereco = q.FieldByName(QStringLiteral("endereco")).AsString().trimmed();
    numero = q.FieldByName(QStringLiteral("numero")).AsInteger();
    bairro = q.FieldByName(QStringLiteral("bairro")).AsString().trimmed();
    cep = q.FieldByName(QStringLiteral("cep")).AsString().trimmed();
    posicao = q.FieldByName(QStringLiteral("posicao")).AsString().trimmed();
    segto = q.FieldByName(QStringLiteral("segto")).AsInteger();
    diasVnd = q.FieldByName(QStringLiteral("diasvnd")).AsInteger();
    banco = q.FieldByName(QStringLiteral("at_banco")).AsInteger();
    limite = q.FieldByName(QStringLiteral("limite")).AsCurrency();
    cidade = q.FieldByName(QStringLiteral("cidade")).AsString().trimmed();
    uf = q.FieldByName(QStringLiteral("uf")).AsString().trimmed();
    return true;
}

// ---- tCtrlCheque ------------------------------------------------------------

void tCtrlCheque::SetDialogo(Dialogo dialogo) { dialogoCheques() = std::move(dialogo); }

bool tCtrlCheque::LancaCheques(Currency valor)
{
    // Without an installed dialog the user gets a message and no cheque is entered. Quita does not
    // look at the result; it compares TotalCheques with the amount asked for, so a refusal or a
    // half-finished entry is noticed there.
    if (!dialogoCheques()) {
        MsgAlerta(QStringLiteral("Função indisponível neste momento."));
        return false;
    }
    return dialogoCheques()(*this, valor);
}

Currency tCtrlCheque::TotalCheques() const
{
    Currency t;
    for (const auto &c : cheques) t += c.Valor;
    return t;
}

// ---- tFinanc ----------------------------------------------------------------

tFinanc::tFinanc()
{
    SetReceber(true);
    Limpa();
}

// Receivables take grace days, fine and interest from the configuration; payables get zeros.
// Calling it again therefore overwrites rates that a caller has set by hand.
void tFinanc::SetReceber(bool receber)
{
    receber_ = receber;
    if (receber) {
        Carencia = tConfig::RECCARENCIA();
        Multa = tConfig::RECMULTA();
        Juros = tConfig::RECJUROS();
    } else {
        Carencia = 0;
        Multa = Currency();
        Juros = Currency();
    }
}

// Empties the document but keeps its side and its rates, because both load methods call it first
// and then still need to know which columns to read and which rates to charge.
void tFinanc::Limpa()
{
    const bool r = receber_;
    const int carencia = Carencia;
    const Currency multa = Multa, juros = Juros;
    Codigo = Portador = Processo = UserAtu = CodFil = NumeroNF = GrConta = Banco = 0;
    Docto.clear(); Parcela.clear(); Posicao.clear(); Refcia.clear(); Obs.clear();
    Agencia.clear(); Conta.clear(); CpfCgcCheque.clear();
    Pessoa.Limpa();
    Emissao = Vencto = DtUltQuitacao = DtQuitado = DtReferencia = QDate();
    CntCusto = ContaJuros = ContaMulta = ContaDesconto = 0;
    ValorJuros = ValorMulta = ValorDesconto = Currency();
    Valor = ValorAb = Taxa = DescAcres = Currency();
    DtStatus = QDateTime::currentDateTime();
    DataCalculo = QDate::currentDate();
    ChequeDevolvido = Selecionado = Carregado = false;
    ValorAbLido = Currency();
    PosicaoLida.clear();
    receber_ = r;
    Carencia = carencia; Multa = multa; Juros = juros;
}

// The statement that reads documents as Carrega loads them: the row, a
// receivable's cheque, its last settlement and the number of the note of its
// sale, in one statement however many documents it reads.
QString tFinanc::SqlCarga(bool receber)
{
    QString sql = QStringLiteral("SELECT d.codigo, d.docto, d.resp, d.posicao, d.parcela, d.emissao, d.vencto, d.valor, "
                                 "d.valorab, d.dtstatus, d.portador, d.processo, d.useratu, d.taxa, d.refcia, d.codfil, "
                                 "d.obs, d.grconta");
    // The cheque is joined with LEFT JOIN so that receivables without one are still read. The note
    // number is the highest among the notes of the sale in position 'F', and stays NULL when
    // processo is not above zero. Callers append their own WHERE, using the alias d. The extra
    // columns exist only for receivables, so the flag must match the side of the document that
    // reads the row.
    if (receber)
        sql += QStringLiteral(", c.banco AS chbanco, c.agencia AS chagencia, c.conta AS chconta, c.cpfcgc AS chcpfcgc, "
                              "c.devoluc AS chdevoluc, (SELECT MAX(x.dtquitado) FROM recebido x WHERE x.codigo = d.codigo) AS ult, "
                              "CASE WHEN d.processo > 0 THEN (SELECT MAX(n.numero) FROM fc_nf n JOIN fc_nfref r ON r.codnf = n.codigo "
                              "WHERE r.codvnd = d.processo AND n.posicao = 'F') END AS numeronf "
                              "FROM receber d LEFT JOIN chrec c ON c.codreceber = d.codigo");
    else
        sql += QStringLiteral(" FROM pagar d");
    return sql;
}

// Returns false for an unknown code and leaves the document empty with Carregado false, which
// Quita's check would reject.
bool tFinanc::Carrega(int codigo, const tPessoaFinanc *pessoa, QDate dataCalculo)
{
    Limpa();
    TQuery q;
    SQL_Consulta(SqlCarga(receber_) + QStringLiteral(" WHERE d.codigo = :c"), {{QStringLiteral("c"), codigo}}, &q);
    if (q.IsEmpty()) return false;
    CarregaDaLinha(q, pessoa, dataCalculo);
    return true;
}

// The row must come from SqlCarga for the same side as this document, or the cheque and
// last-settlement columns would be missing. A given person is copied, which spares a query per
// document when a whole statement is loaded; otherwise the person is read by the document's resp.
void tFinanc::CarregaDaLinha(TDataSet &q, const tPessoaFinanc *pessoa, QDate dataCalculo)
{
    Limpa();
    auto f = [&](const char *n) -> TField & { return q.FieldByName(QString::fromLatin1(n)); };
    Codigo = f("codigo").AsInteger();
    Docto = f("docto").AsString().trimmed();
    Posicao = f("posicao").AsString().trimmed();
    Parcela = f("parcela").AsString().trimmed();
    Emissao = f("emissao").AsDate();
    Vencto = f("vencto").AsDate();
    Valor = f("valor").AsCurrency();
    ValorAb = f("valorab").AsCurrency();
    DtStatus = f("dtstatus").AsDateTime();
    Portador = f("portador").AsInteger();
    Processo = f("processo").AsInteger();
    UserAtu = f("useratu").AsInteger();
    Taxa = f("taxa").AsCurrency();
    Refcia = f("refcia").AsString().trimmed();
    CodFil = f("codfil").AsInteger();
    Obs = f("obs").AsString().trimmed();
    GrConta = f("grconta").AsInteger();
    const int resp = f("resp").AsInteger();
    if (receber_) {
        Banco = f("chbanco").AsInteger();
        Agencia = f("chagencia").AsString().trimmed();
        Conta = f("chconta").AsString().trimmed();
        CpfCgcCheque = f("chcpfcgc").AsString().trimmed();
        ChequeDevolvido = f("chdevoluc").AsString().trimmed() == QLatin1String("S");
        if (Processo > 0) NumeroNF = f("numeronf").AsInteger();
        DtUltQuitacao = f("ult").AsDate();
    }
    // The amount and position as read are kept apart from the working fields, so a later change to
    // ValorAb or Posicao in memory does not upset the comparison in conferePosicoes.
    ValorAbLido = ValorAb;
    PosicaoLida = Posicao;
    Carregado = true;
    if (pessoa)
        Pessoa = *pessoa;
    else if (resp != 0)
        Pessoa.Carrega(resp);
    // The charge comes last because it depends on the dates, position, number, open amount and
    // last settlement filled in above.
    calculaAcrescimo(dataCalculo);
}

// Works out the late charge on day x. Juros is a percentage per day and Multa a one-off
// percentage. Payables, documents that are not open, "CT" card receivables and missing dates get
// no charge, though the reference dates are still set. The grace period only decides whether there
// is a charge: once it has passed, interest counts from the start date, not from the end of the
// grace.
void tFinanc::calculaAcrescimo(QDate x)
{
    DescAcres = Currency();
    DataCalculo = Vencto;
    // Interest runs from the later of the due date and the last settlement, as the earlier days
    // were dealt with when that settlement was made.
    if (DtUltQuitacao.isValid() && DtUltQuitacao > DataCalculo) DataCalculo = DtUltQuitacao;
    DtReferencia = receber_ ? DataCalculo : x;
    if (!receber_ || Posicao != QLatin1String("AB") || Docto.startsWith(QLatin1String("CT")) || !x.isValid() ||
        !Vencto.isValid())
        return;
    const Currency juros = Juros / Currency(100);
    const Currency multa = Multa / Currency(100);
    // Never settled: interest from the due date plus the fine. With 1000 open, Juros 0.1, Multa 2,
    // Carencia 3 and due on the 10th, the 13th gives nothing, while the 14th gives 1000 x 0.001 x
    // 4 + 1000 x 0.02 = 24.
    if (!DtUltQuitacao.isValid()) {
        if (x <= Vencto.addDays(Carencia)) return;
        DescAcres = r2(ValorAb * juros * Currency(int(Vencto.daysTo(x))) + ValorAb * multa);
    } else if (DtUltQuitacao < Vencto) {
        if (x <= Vencto.addDays(Carencia)) return;
        DescAcres = r2(ValorAb * juros * Currency(int(Vencto.daysTo(x))));
    } else {
        if (x <= DtUltQuitacao.addDays(Carencia)) return;
        DescAcres = r2(ValorAb * juros * Currency(int(DtUltQuitacao.daysTo(x))));
    }
}

// ---- tCtrlFinanc ------------------------------------------------------------

tCtrlFinanc::tCtrlFinanc() { Limpa(); }
tCtrlFinanc::~tCtrlFinanc() = default;

// Changes only the flag. Documents already in the list keep their own side, so set it while the
// list is empty.
void tCtrlFinanc::SetReceber(bool receber) { Receber = receber; }

// A moment later than the workstation's clock is refused. Charges and totals already worked out
// are not recalculated here, so set the date before loading documents.
void tCtrlFinanc::SetDataQuitacao(const QDateTime &data)
{
    if (data > QDateTime::currentDateTime())
        MensagemAborta(QStringLiteral("Data de quitação não pode ser maior que data atual."));
    DataQuitacao = data;
}

// Receber is kept, and the settlement date goes back to today at midnight; a caller that wants
// another date must set it after this call.
void tCtrlFinanc::Limpa()
{
    Doctos.clear();
    IndiceSel = -1;
    ZeraTotais();
    Cheques.LimpaCheques();
    Pessoa.Limpa();
    DataQuitacao = QDateTime(QDate::currentDate(), QTime(0, 0));
}

void tCtrlFinanc::ZeraTotais()
{
    AVencer = Vencido = Acrescimo = Currency();
}

// The new document takes over the controller's side and settlement date. Documents are held by
// unique_ptr, so a reference to one stays valid when the list grows; the returned index holds
// until the list is cleared.
int tCtrlFinanc::AdicionaDocto()
{
    auto d = std::make_unique<tFinanc>();
    d->SetReceber(Receber);
    d->DataCalculo = DataQuitacao.date();
    Doctos.push_back(std::move(d));
    return int(Doctos.size()) - 1;
}

void tCtrlFinanc::soma(const tFinanc &d)
{
    // A document due on the settlement date itself still counts as not yet due: with the date at
    // the 10th, one due on the 9th is overdue and one due on the 10th is not.
    if (d.Vencto < DataQuitacao.date())
        Vencido += d.ValorAb;
    else
        AVencer += d.ValorAb;
    Acrescimo += d.DescAcres;
}

// Sums all open documents, selected or not, whereas Seleciona sums only the selected ones. Both
// write the same three totals, so the last one called decides what they cover.
void tCtrlFinanc::Totaliza()
{
    ZeraTotais();
    for (const auto &d : Doctos)
        if (d->Posicao == QLatin1String("AB")) soma(*d);
}

// Marks or unmarks a document by its code and rebuilds the totals in the same pass. When the code
// is not in the list it returns false and IndiceSel is -1, but the totals are still rebuilt for
// the current selection.
bool tCtrlFinanc::Seleciona(int codigo, bool selecionado)
{
    ZeraTotais();
    IndiceSel = -1;
    for (size_t i = 0; i < Doctos.size(); ++i) {
        tFinanc &d = *Doctos[i];
        if (d.Codigo == codigo) {
            d.Selecionado = selecionado;
            IndiceSel = int(i);
        }
        if (d.Selecionado && d.Posicao.trimmed() == QLatin1String("AB")) soma(d);
    }
    return IndiceSel >= 0;
}

// Shares one amount among the selected documents in proportion to their open amounts, replacing
// any charge they had; unselected documents end with none. Sharing 10.00 over three documents of
// 100 gives 3.33 each, 9.99 together, and the last is raised to 3.34.
void tCtrlFinanc::RateiaDescAcres(Currency valor)
{
    Currency s;
    tFinanc *ultimo = nullptr;
    // With an amount of zero the sum stays zero, so the loop below merely clears the charges. The
    // test on the sum also keeps the division from dividing by zero.
    if (!valor.isZero())
        for (const auto &d : Doctos)
            if (d->Selecionado) {
                s += d->ValorAb;
                ultimo = d.get();
            }
    Currency repartido;
    for (const auto &d : Doctos) {
        d->DescAcres = Currency();
        if (d->Selecionado && s > Currency()) {
            d->DescAcres = r2(valor * d->ValorAb / s);
            repartido += d->DescAcres;
        }
    }
    // each share is rounded on its own: the cents they lose or gain go to the
    // last selected document, so the shares add up to the amount
    if (ultimo && s > Currency()) ultimo->DescAcres += valor - repartido;
    Totaliza();
}

void tCtrlFinanc::Extrato(int pessoa, const QString &filtroPos, const QDateTime &data)
{
    // The order matters: clearing resets the settlement date to today, so the requested date is
    // set after it, and before any document is added, because AdicionaDocto hands that date on for
    // the charge. An empty filter means all positions.
    Limpa();
    if (!Pessoa.Carrega(pessoa))
        MensagemAborta(QStringLiteral("Não foi possível gerar o Extrato por não localizar Pessoa de Cód. ") +
                       QString::number(pessoa) + QStringLiteral(" na base de dados."));
    const QString filtro = filtroPos.trimmed().toUpper();
    // whole codes only: "B;P" or "AB;PG" are no positions
    if (!filtro.isEmpty() && filtro != QLatin1String("AB") && filtro != QLatin1String("PG") &&
        filtro != QLatin1String("CA"))
        MensagemAborta(QStringLiteral("Parâmetro inválido em \"filtroPos\" no método Extrato em tCtrlFinanc."));
    SetDataQuitacao(data);
    // every document in one statement (a receivable has one cheque row at most)
    TQuery q;
    ParametrosSql p{{QStringLiteral("r"), pessoa}};
    QString sql = tFinanc::SqlCarga(Receber) + QStringLiteral(" WHERE d.resp = :r");
    if (!filtro.isEmpty()) CondicaoIgual(sql, p, u"d.posicao", u"p", filtro);
    sql += QStringLiteral(" ORDER BY d.vencto, d.emissao, d.docto");
    SQL_Consulta(sql, p, &q);
    for (q.First(); !q.Eof(); q.Next()) {
        const int i = AdicionaDocto();
        // The date is passed by value, so it survives the clearing that CarregaDaLinha does before
        // it reads the row.
        Docto(i).CarregaDaLinha(q, &Pessoa, Docto(i).DataCalculo);
    }
    Totaliza();
}

void tCtrlFinanc::conferePosicoes()
{
    // Another workstation may have settled a document since it was loaded:
    // the selected rows are read again under the transaction's lock and must
    // be as loaded. A few statements for all of them (the codes are the
    // program's own integers), each document then checked in its order.
    struct Lido { Currency valorab; QString posicao; };
    // Keyed by code, so the final pass can follow the order of the list whatever order the rows
    // come back in.
    QHash<int, Lido> lidos;
    QList<int> codigos;
    for (const auto &d : Doctos)
        if (d->Selecionado) codigos << d->Codigo;
    // Limits the length of each IN list: 2500 selected documents are read in three statements of
    // 1000, 1000 and 500 codes.
    constexpr int kPorVez = 1000;
    for (int i = 0; i < codigos.size(); i += kPorVez) {
        QStringList lista;
        for (int c : codigos.mid(i, kPorVez)) lista << QString::number(c);
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT codigo, valorab, posicao FROM ") + tabDoc(Receber) + QStringLiteral(" WHERE codigo IN (") +
                         lista.join(u',') + u')' + Dados().dialeto().bloqueiaLinhas(),
                     &q);
        const TField &c = q.FieldByName(QStringLiteral("codigo")), &v = q.FieldByName(QStringLiteral("valorab")),
                     &p = q.FieldByName(QStringLiteral("posicao"));
        for (q.First(); !q.Eof(); q.Next()) lidos.insert(c.AsInteger(), {v.AsCurrency(), p.AsString().trimmed()});
    }
    for (const auto &dp : Doctos) {
        const tFinanc &d = *dp;
        if (!d.Selecionado) continue;
        const auto l = lidos.constFind(d.Codigo);
        // A row that is gone counts as changed, and so does a document that was never loaded, as
        // it has no remembered amount to compare with.
        const bool mudou = l == lidos.constEnd() || !d.Carregado || l->valorab != d.ValorAbLido || l->posicao != d.PosicaoLida;
        if (mudou)
            MensagemAborta(QStringLiteral("O documento ") + d.Docto + QStringLiteral(" (código ") + QString::number(d.Codigo) +
                           QStringLiteral(") foi alterado por outra estação depois de carregado.\n"
                                          "Carregue os documentos novamente."));
    }
}

// Settles the selected documents with cash, cheques and other means, and returns the number of the
// new operation. Amounts and cheques are checked first, then the rows are locked and compared, and
// only then is anything written: the operation, each document with its line, and last the cheques
// as new receivables.
int tCtrlFinanc::Quita(const QString &localOp, const QString &obs, Currency dinheiro, Currency cheque, Currency outros)
{
    const Currency zero;
    const Currency t = GetTotalGeral();
    // Cash covers only what cheques and other means leave open, so change is not booked. With a
    // total of 100, 80 in cash and a cheque of 50, the cash part becomes 50, the transferred part
    // 50, and the other 30 is left out.
    Currency c = std::min(dinheiro, std::max(t - cheque - outros, zero));
    const Currency r = std::max(t - c, zero);
    Currency transf = std::min(r, cheque + outros);
    if (t <= zero) MensagemAborta(QStringLiteral("Soma total de itens não informado ou os Documentos já foram Quitados."));
    if (c + transf <= zero) MensagemAborta(QStringLiteral("Valor total que será quitado não informado."));
    if (cheque > zero) {
        if (!Receber) MensagemAborta(QStringLiteral("Não é permitido quitação com Cheque em Contas a Pagar."));
        Cheques.LimpaCheques();
        Cheques.LancaCheques(cheque);
        const Currency lancado = Cheques.TotalCheques();
        if (lancado != cheque) {
            // Nothing entered is treated as giving up, so it stops without the mismatch message.
            if (lancado.isZero()) Abort();
            MensagemAborta(QStringLiteral("Total lançado em cheque não confere com o valor informado.\n\n    Valor Informado:  ") +
                           textoMoeda(cheque) + QStringLiteral("\n    Total Lançado:  ") + textoMoeda(lancado));
        }
    } else {
        // Cheques left from an earlier settlement must go, or the loop at the end would write them
        // again under this operation.
        Cheques.LimpaCheques();
    }

    // Comes after the cheque entry, so the rows are not locked while the user types, and before
    // the first write, so a changed document stops everything.
    conferePosicoes();

    const QDateTime agora = AgoraServidor();
    // The operation and its lines are stamped to the minute; the documents and the new receivables
    // keep the seconds.
    const QDateTime agoraMinuto(agora.date(), QTime(agora.time().hour(), agora.time().minute()));
    const int op = SQL_PegaNumero(Receber ? QStringLiteral("RECOP") : QStringLiteral("PAGOP"));
    SQL_Executa(QStringLiteral("INSERT INTO ") + tabOp(Receber) +
                    QStringLiteral(" (codigo, data, localop, resp, coduser, dtstatus, codfil, posicao, obs) "
                                   "VALUES (:c, :d, :l, :r, :u, :s, :f, 'F', :o)"),
                {{QStringLiteral("c"), op}, {QStringLiteral("d"), dataHora(DataQuitacao.date())},
                 {QStringLiteral("l"), localOp}, {QStringLiteral("r"), Pessoa.codigo}, {QStringLiteral("u"), Usuario},
                 {QStringLiteral("s"), agoraMinuto}, {QStringLiteral("f"), Filial}, {QStringLiteral("o"), obs.isNull() ? QString(QLatin1String("")) : obs}});

    const bool modo2 = SessaoAtual().modoExecucao == 2;
    const int grConta = tConfig::GrCodigoContaEcf().trimmed().toInt();
    for (const auto &dp : Doctos) {
        tFinanc &d = *dp;
        if (!d.Selecionado) continue;
        // The money ran out before this selected document was reached. Earlier ones have been
        // updated by now, so the caller must roll back.
        if (c <= zero && transf <= zero)
            MensagemAborta(QStringLiteral("Valor informado para pagamento é insuficiente para baixa do(s) registro(s) selecionado(s)."));
        // Cash is used up first, then the other means, in list order. With two documents of 60, 70
        // in cash and 30 by other means, the first takes 60 in cash; the second takes 10 in cash
        // and the 30, and stays open with 20.
        Currency devido = d.ValorAb + d.DescAcres;
        Currency parteC;
        if (c > zero) {
            if (devido >= c) { parteC = c; c = zero; }
            else { parteC = devido; c -= devido; }
        }
        devido -= parteC;
        Currency parteT;
        if (transf > zero && devido > zero) {
            parteT = std::min(transf, devido);
            transf -= parteT;
        }
        // The charge is paid before the open amount goes down: 100 open with a charge of 3 and a
        // payment of 53 leaves 100 - (53 - 3) = 50. A negligible or negative remainder is then
        // taken as zero, which closes the document.
        Currency v = r2(d.ValorAb - (parteC + parteT - d.DescAcres));
        if (v <= Currency::fromRaw(100)) v = zero;
        const QString pos = v > zero ? QStringLiteral("AB") : QStringLiteral("PG");
        QString upd = QStringLiteral("UPDATE ") + tabDoc(Receber) +
                      QStringLiteral(" SET dtstatus = :s, posicao = :p, valorab = :v, portador = :port, obs = :o");
        // Bearer and notes are written from memory, so changes made to them since loading are
        // saved with the settlement.
        ParametrosSql pu{{QStringLiteral("s"), agora}, {QStringLiteral("p"), pos}, {QStringLiteral("v"), moeda(v)},
                         {QStringLiteral("port"), d.Portador}, {QStringLiteral("o"), d.Obs}, {QStringLiteral("c"), d.Codigo}};
        if (Receber) upd += QStringLiteral(", valordesc = 0");
        if (modo2) {
            upd += QStringLiteral(", grconta = :g");
            pu.append({QStringLiteral("g"), grConta});
        }
        SQL_Executa(upd + QStringLiteral(" WHERE codigo = :c"), pu);
        // The line splits the payment so that its three amounts add up to what was paid: 20 in
        // cash and 33 by other means with a charge of 3 are stored as valor 17, transferido 33 and
        // descacres 3. The date is the document's own DtQuitado, NULL when unset; SqlCarga reads
        // the latest one back as the last settlement, from which interest may restart.
        SQL_Executa(QStringLiteral("INSERT INTO ") + tabLinha(Receber) +
                        QStringLiteral(" (codigo, codop, dtstatus, descacres, valor, transferido, useratu, codfil, dtquitado) "
                                       "VALUES (:c, :op, :s, :da, :v, :t, :u, :f, :q)"),
                    {{QStringLiteral("c"), d.Codigo}, {QStringLiteral("op"), op}, {QStringLiteral("s"), agoraMinuto},
                     {QStringLiteral("da"), moeda(d.DescAcres)}, {QStringLiteral("v"), moeda(parteC - d.DescAcres)},
                     {QStringLiteral("t"), moeda(parteT)}, {QStringLiteral("u"), Usuario}, {QStringLiteral("f"), Filial},
                     {QStringLiteral("q"), dataHora(d.DtQuitado)}});
        if (Receber) {
            // The card sales behind a "CT" receivable are marked with the operation that settled
            // it; Estorna sets the mark back to 0.
            if (d.Docto.startsWith(QLatin1String("CT")))
                SQL_Executa(QStringLiteral("UPDATE icartao SET codop_rec = :op WHERE codreceber = :c"),
                            {{QStringLiteral("op"), op}, {QStringLiteral("c"), d.Codigo}});
        } else {
            // A payable whose bearer has relancpag '1' is entered again for the following month.
            TQuery q;
            SQL_Consulta(QStringLiteral("SELECT relancpag FROM portador WHERE codigo = :p"),
                         {{QStringLiteral("p"), d.Portador}}, &q);
            if (!q.IsEmpty() && q.FieldByName(QStringLiteral("relancpag")).AsString().trimmed() == QLatin1String("1"))
                relancaPagar(d, op, agora);
        }
    }
    for (const auto &ch : Cheques.cheques) lancaReceberCheque(ch, op, agora);
    return op;
}

// Enters a copy of the payable due one month later, issued today and open for the full original
// amount, not for what was left of it. Its processo and fprocesso are NULL, so Estorna's
// cancelling by operation does not reach it; only the text of its note carries the operation
// number.
void tCtrlFinanc::relancaPagar(const tFinanc &d, int operacao, const QDateTime &agora)
{
    const int cod = SQL_PegaNumero(QStringLiteral("PAGAR"));
    // addMonths keeps the day, lowered to the last day of a shorter month
    const QDate vencto = d.Vencto.addMonths(1);
    SQL_Executa(QStringLiteral("INSERT INTO pagar (codigo, docto, resp, posicao, parcela, emissao, vencto, valor, valorab, "
                               "dtstatus, portador, processo, fprocesso, useratu, taxa, refcia, codfil, obs) "
                               "VALUES (:c, :d, :r, 'AB', '1', :e, :v, :val, :val, :s, :p, NULL, NULL, :u, 0, :ref, :f, :o)"),
                {{QStringLiteral("c"), cod}, {QStringLiteral("d"), d.Docto}, {QStringLiteral("r"), d.Pessoa.codigo},
                 {QStringLiteral("e"), dataHora(QDate::currentDate())}, {QStringLiteral("v"), dataHora(vencto)},
                 {QStringLiteral("val"), moeda(d.Valor)}, {QStringLiteral("s"), agora}, {QStringLiteral("p"), d.Portador},
                 {QStringLiteral("u"), Usuario}, {QStringLiteral("ref"), d.Refcia}, {QStringLiteral("f"), d.CodFil},
                 {QStringLiteral("o"), QStringLiteral("Gerado automaticamente via portador na quitação nº ") +
                                           QString::number(operacao) + QStringLiteral(".")}});
}

// Enters one cheque received in a settlement as an open receivable of the person who paid, with
// its bank details in chrec. The operation number in processo, together with fprocesso 'F', is
// what lets Estorna find and cancel it. The "CH-" number with six digits must keep the format that
// ChequeCadastrado searches for.
void tCtrlFinanc::lancaReceberCheque(const tCheque &ch, int operacao, const QDateTime &agora)
{
    const int cod = SQL_PegaNumero(QStringLiteral("RECEBER"));
    SQL_Executa(QStringLiteral("INSERT INTO receber (codigo, docto, resp, posicao, parcela, emissao, vencto, valor, valorab, "
                               "dtstatus, portador, processo, fprocesso, useratu, taxa, refcia, obs, codfil) "
                               "VALUES (:c, :d, :r, 'AB', '1', :e, :v, :val, :val, :s, 1, :op, 'F', :u, 0, :ref, :o, :f)"),
                {{QStringLiteral("c"), cod},
                 {QStringLiteral("d"), QStringLiteral("CH-") + QStringLiteral("%1").arg(ch.Numero, 6, 10, QLatin1Char('0'))},
                 {QStringLiteral("r"), Pessoa.codigo}, {QStringLiteral("e"), dataHora(ch.Emissao)},
                 {QStringLiteral("v"), dataHora(ch.Vencto)}, {QStringLiteral("val"), moeda(ch.Valor)},
                 {QStringLiteral("s"), agora}, {QStringLiteral("op"), operacao}, {QStringLiteral("u"), Usuario},
                 {QStringLiteral("ref"), ch.Refcia}, {QStringLiteral("o"), ch.Obs}, {QStringLiteral("f"), Filial}});
    SQL_Executa(QStringLiteral("INSERT INTO chrec (codreceber, banco, agencia, conta, cpfcgc, devoluc) "
                               "VALUES (:c, :b, :a, :ct, :cpf, 'N')"),
                {{QStringLiteral("c"), cod}, {QStringLiteral("b"), ch.Banco},
                 {QStringLiteral("a"), tUtil::SoNumeros(ch.Agencia).toInt()}, {QStringLiteral("ct"), ch.Conta},
                 {QStringLiteral("cpf"), ch.CpfCgc}});
}

// Reverses a whole operation; false means it has no lines and nothing was written. The documents
// must get their amounts back before the lines are zeroed, since the amounts are read from those
// lines. For a line with valor 17, transferido 33 and descacres 3, the document gets 50 back; the
// charge is left out because it was not part of the open amount.
bool tCtrlFinanc::Estorna(int operacao, bool receber)
{
    Limpa();
    SetReceber(receber);
    const QString td = tabDoc(Receber), to = tabOp(Receber), tl = tabLinha(Receber);
    TQuery op;
    // The operation is read with the dialect's locking clause before its position is tested, so
    // where rows are locked a second reversal waits here and then finds it already marked 'C'.
    SQL_Consulta(QStringLiteral("SELECT resp, posicao FROM ") + to + QStringLiteral(" WHERE codigo = :p") +
                     Dados().dialeto().bloqueiaLinhas(),
                 {{QStringLiteral("p"), operacao}}, &op);
    TQuery q;
    // Read before any update: it tells whether there is anything to reverse and supplies the codes
    // of the card receivables handled further down.
    SQL_Consulta(QStringLiteral("SELECT l.codigo, l.valor, l.transferido, d.docto FROM ") + tl +
                     QStringLiteral(" l JOIN ") + td + QStringLiteral(" d ON d.codigo = l.codigo WHERE l.codop = :p ORDER BY l.codigo"),
                 {{QStringLiteral("p"), operacao}}, &q);
    if (q.IsEmpty()) return false;
    // reopening the amounts twice would leave the documents open for more than they owe
    if (!op.IsEmpty() && op.FieldByName(QStringLiteral("posicao")).AsString().trimmed() == QLatin1String("C"))
        MensagemAborta(QStringLiteral("Operação nº ") + QString::number(operacao) + QStringLiteral(" já foi estornada."));
    const QDateTime agora = AgoraServidor();
    const int resp = op.IsEmpty() ? 0 : op.FieldByName(QStringLiteral("resp")).AsInteger();
    if (resp > 0) Pessoa.Carrega(resp);
    // Each document gets back what its lines settled (the amount paid, never
    // less than nothing, and what went to other species), in one statement
    // for the whole operation; rounded as the program's amounts are.
    SQL_Executa(QStringLiteral("UPDATE ") + td +
                    QStringLiteral(" SET valorab = COALESCE(valorab, 0) + x.volta, posicao = 'AB' FROM (SELECT codigo, "
                                   "ROUND(SUM(COALESCE(transferido, 0) + CASE WHEN valor > 0 THEN valor ELSE 0 END), 4) AS volta "
                                   "FROM ") +
                    tl + QStringLiteral(" WHERE codop = :p GROUP BY codigo) x WHERE ") + td + QStringLiteral(".codigo = x.codigo"),
                {{QStringLiteral("p"), operacao}});
    if (Receber)
        for (q.First(); !q.Eof(); q.Next())
            if (q.FieldByName(QStringLiteral("docto")).AsString().trimmed().startsWith(QLatin1String("CT")))
                SQL_Executa(QStringLiteral("UPDATE icartao SET codop_rec = 0 WHERE codreceber = :c"),
                            {{QStringLiteral("c"), q.FieldByName(QStringLiteral("codigo")).AsInteger()}});
    // The operation's lines in one statement, found by the operation alone:
    // a line by its document and operation would let the planner walk the
    // operation's index for each of them. Rounded as the program's amounts
    // are, so that SQLite keeps the same number a bound amount would give.
    SQL_Executa(QStringLiteral("UPDATE ") + tl +
                    QStringLiteral(" SET transferido = ROUND(COALESCE(transferido, 0) + COALESCE(valor, 0) + COALESCE(descacres, 0), 4), "
                                   "valor = 0, descacres = 0, dtquitado = NULL, codfil = 0 WHERE codop = :p"),
                {{QStringLiteral("p"), operacao}});
    // The mark 'C' is what the test above looks for, so it is written in the same transaction as
    // the amounts.
    SQL_Executa(QStringLiteral("UPDATE ") + to + QStringLiteral(" SET posicao = 'C', dtstatus = :s, coduser = :u WHERE codigo = :p"),
                {{QStringLiteral("s"), agora}, {QStringLiteral("u"), Usuario}, {QStringLiteral("p"), operacao}});
    // Cancels the cheque receivables that Quita created for this operation. The test on fprocesso
    // is essential: processo can also hold a sale's number, and a sale with the same number as the
    // operation would otherwise lose its receivables.
    SQL_Executa(QStringLiteral("UPDATE ") + td +
                    QStringLiteral(" SET posicao = 'CA', useratu = :u, dtstatus = :s WHERE processo = :p AND fprocesso = 'F'"),
                {{QStringLiteral("u"), Usuario}, {QStringLiteral("s"), agora}, {QStringLiteral("p"), operacao}});
    return true;
}
