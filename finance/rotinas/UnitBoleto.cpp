/*
 * Turns a receivable and its slip account into a bank slip, with one shared title as the working
 * object. GerarBoleto is the centre: it loads the account, copies branch, customer and amounts
 * into the title, takes or draws the slip number and, on a first issue, has GravarBoleto record it
 * before the print is prepared. The title, the loaded account and the prepared flag are static
 * state through which the functions hand data on, so the order of calls matters and two slips
 * cannot be built at once. The Preparar functions choose account and mode; EmitirBoletosPreparados
 * outputs the result and clears the flag.
 */
#include "finance/rotinas/UnitBoleto.h"

#include "bank_slips/BolCodigoBarra.h"
#include "bank_slips/BolTexto.h"
#include "bank_slips/BolTitulo.h"
#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Dados.h"
#include "frame/db/FiltrosSql.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "frame/session/Util.h"

#include <QDir>
#include <QFileInfo>

namespace {

// carregaConta replaces this object as a whole, so a reference kept from here shows the new
// account after the next load.
tContaBoleto &conta()
{
    static tContaBoleto c;
    return c;
}

// Passes the amount as a whole number of ten-thousandths, so no floating point comes in between:
// 12.34 goes over as 123400.
TBolMoeda bolMoeda(Currency c) { return TBolMoeda::DeDezMilesimos(c.raw()); }

// Digit texts compared and stepped as whole numbers, whatever their length.
QString semZerosEsquerda(const QString &d)
{
    // Stops before the last character, so "000" becomes "0" and not an empty text; an empty text
    // comes back empty.
    int i = 0;
    while (i < d.size() - 1 && d[i] == QLatin1Char('0')) ++i;
    return d.mid(i);
}

bool maiorNumero(const QString &a, const QString &b)
{
    const QString x = semZerosEsquerda(a), y = semZerosEsquerda(b);
    // Without leading zeros the longer number is the larger, so "100" beats "99" although it sorts
    // lower as text. Text order is enough once the lengths match.
    if (x.size() != y.size()) return x.size() > y.size();
    return x > y;
}

// Adds from the last digit leftwards: a 9 turns into 0 and carries, the first other digit takes
// the one and ends the loop, so "1299" becomes "1300". Leading zeros are dropped from the result,
// and an empty text counts as 0 and gives "1".
QString somaUm(const QString &d)
{
    QString s = d.isEmpty() ? QStringLiteral("0") : d;
    int i = s.size() - 1;
    for (; i >= 0; --i) {
        if (s[i] == QLatin1Char('9')) { s[i] = QLatin1Char('0'); continue; }
        s[i] = QChar(s[i].unicode() + 1);
        break;
    }
    // The loop ran off the left end, so all digits were 9: "999" is now "000" and needs the 1 in
    // front to read "1000".
    if (i < 0) s.prepend(QLatin1Char('1'));
    return semZerosEsquerda(s);
}

// Builds the account in a local and assigns it at the end, so nothing of the previous account
// survives. A code without a row in `chpagb` also replaces it, with codigo set and the texts
// empty.
void carregaConta(int codigo)
{
    tContaBoleto c;
    c.codigo = codigo;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT nbanco, agencia, dvagencia, conta, dvconta, infoaux, instrucao, cedente, carteira, "
                                "localpag FROM chpagb WHERE codigo = :c"),
                 {{QStringLiteral("c"), codigo}}, &q);
    if (!q.IsEmpty()) {
        auto t = [&](const char *n) { return q.FieldByName(QString::fromLatin1(n)).AsString().trimmed(); };
        c.nbanco = t("nbanco");
        c.cedente = t("cedente");
        c.carteira = t("carteira");
        c.instrucao = t("instrucao");
        c.localPag = t("localpag");
        c.infoAux = t("infoaux");
        // Reduced to digits, so a stored "1234-5" becomes "12345"; cedente and carteira keep their
        // other characters.
        c.agencia = tUtil::SoNumeros(t("agencia"));
        c.dvAgencia = tUtil::SoNumeros(t("dvagencia"));
        c.conta = tUtil::SoNumeros(t("conta"));
        c.dvConta = tUtil::SoNumeros(t("dvconta"));
    }
    conta() = c;
}

// Counts rows of any posicao, so the number of a cancelled slip stays taken.
bool existeNossoNumero(int contaBol, const QString &n)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT COUNT(*) AS n FROM recbo WHERE banco = :b AND nossonum = :n"),
                 {{QStringLiteral("b"), contaBol}, {QStringLiteral("n"), n}}, &q);
    return q.FieldByName(QStringLiteral("n")).AsInteger() > 0;
}

QString pastaBoletos() { return ComBarra(DiretorioTemp()) + QStringLiteral("boleto"); }

}  // namespace

// Built by the lambda on first use and kept until the program ends. GerarBoleto overwrites
// LocalPagamento with the account's text, while TipoOcorrencia is not set again in these
// functions.
TBolTitulo &BolTitulo1()
{
    static TBolTitulo *t = [] {
        auto *x = new TBolTitulo();
        x->LocalPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
        x->TipoOcorrencia = toRemessaRegistrar;
        return x;
    }();
    return *t;
}

const tContaBoleto &ContaBoletoAtual() { return conta(); }

// Receives GerarBoleto's result, so it works as a flag of 0 or 1 and not as a number of slips,
// even after a whole process.
int &BoletosPreparados()
{
    static int n = 0;
    return n;
}

// Finds the highest number in code, since text order would put "99" above "100". Nothing is
// reserved here: two callers can get the same number until one of them records it.
QString ProximoNossoNumero(int contaBol)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT nossonum FROM recbo WHERE banco = :b"), {{QStringLiteral("b"), contaBol}}, &q);
    QString maior;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString n = tUtil::SoNumeros(q.FieldByName(QStringLiteral("nossonum")).AsString());
        if (!n.isEmpty() && (maior.isEmpty() || maiorNumero(n, maior))) maior = n;
    }
    const QString proximo = maior.isEmpty() ? QStringLiteral("1") : somaUm(maior);
    // The bank comes from the loaded account, not from contaBol, so the same account must have
    // been loaded before, as GerarBoleto does.
    if (conta().nbanco == QLatin1String("001"))
        return FormatarTamanhoFixo(conta().infoAux, 7, false, QLatin1Char('0')) +
               FormatarTamanhoFixo(proximo, 10, false, QLatin1Char('0'));
    return proximo;
}

// Copies the receivable's current valor and valorab onto the slip while cancelling it. Rows
// already cancelled or already marked '1' are left alone, so a second call does not overwrite the
// amounts kept by the first.
void CancelarBoleto(int receber, const QString &nossoNumero)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT valor, valorab FROM receber WHERE codigo = :c"), {{QStringLiteral("c"), receber}}, &q);
    ParametrosSql p{{QStringLiteral("v"), QVariant::fromValue(q.FieldByName(QStringLiteral("valor")).AsCurrency())},
                    {QStringLiteral("ab"), QVariant::fromValue(q.FieldByName(QStringLiteral("valorab")).AsCurrency())},
                    {QStringLiteral("c"), receber}};
    QString sql = QStringLiteral("UPDATE recbo SET receberalterado = '1', posicao = 'C', valor = :v, valorab = :ab "
                                 "WHERE codrec = :c AND posicao <> 'C' AND COALESCE(receberalterado, '0') <> '1'");
    // Without a number the update reaches all remaining slips of the receivable; with one, just
    // that slip.
    if (!nossoNumero.trimmed().isEmpty()) CondicaoIgual(sql, p, u"nossonum", u"n", nossoNumero.trimmed());
    SQL_Executa(sql, p);
}

// A receivable whose slips are all cancelled counts as having none, so PrepararBoletosProcesso
// issues a new slip for it instead of a reprint.
bool ExisteBoleto(int receber)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT COUNT(*) AS n FROM recbo WHERE codrec = :c AND posicao <> 'C'"),
                 {{QStringLiteral("c"), receber}}, &q);
    return q.FieldByName(QStringLiteral("n")).AsInteger() > 0;
}

// Gives 0 when the receivable or its customer is not found; GerarBoleto takes 0 as no choice and
// goes on to the branch's account.
int BancoPreferidoCliente(int receber)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT c.at_banco FROM receber r JOIN cliente c ON c.codigo = r.resp WHERE r.codigo = :c"),
                 {{QStringLiteral("c"), receber}}, &q);
    return q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("at_banco")).AsInteger();
}

// Takes the account of the slip with the earliest dtstatus. Without a slip, or with a banco that
// is not positive, the account set for the receivable's branch is used instead.
int BancoDoBoleto(int receber)
{
    TQuery q;
    SQL_Consulta(Dialeto::limite(QStringLiteral("SELECT banco FROM recbo WHERE codrec = :c ORDER BY dtstatus, nossonum"), 1),
                 {{QStringLiteral("c"), receber}}, &q);
    const int b = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("banco")).AsInteger();
    if (b > 0) return b;
    SQL_Consulta(QStringLiteral("SELECT f.bancobol FROM receber r JOIN filiais f ON f.codigo = r.codfil WHERE r.codigo = :c"),
                 {{QStringLiteral("c"), receber}}, &q);
    return q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("bancobol")).AsInteger();
}

// Tells whether the account has what a slip needs: branch, account number or its digit, cedente
// and carteira. An incomplete account stays loaded all the same, while a code of 0 or less returns
// before the load and keeps the previous one.
bool CarregarContaBoleto(int contaBol)
{
    if (contaBol <= 0) return false;
    carregaConta(contaBol);
    const tContaBoleto &c = conta();
    return !c.agencia.isEmpty() && !(c.conta + c.dvConta).isEmpty() && !c.cedente.isEmpty() && !c.carteira.isEmpty();
}

int PrepararBoletosProcesso(const QString &contaTexto, int processo)
{
    // Called once before the loop and not in GerarBoleto, so that the slips of the whole process
    // can gather in one print set.
    BolTitulo1().LiberarImpressao();
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo FROM receber WHERE processo = :p AND posicao = 'AB' ORDER BY codigo"),
                 {{QStringLiteral("p"), processo}}, &q);
    QList<int> codigos;
    // The codes are copied out before the first slip is made, because GerarBoleto runs queries of
    // its own and updates `receber`, the table read here.
    for (q.First(); !q.Eof(); q.Next()) codigos << q.FieldByName(QStringLiteral("codigo")).AsInteger();
    for (int c : codigos) BoletosPreparados() = GerarBoleto(contaTexto, c, ExisteBoleto(c));
    return BoletosPreparados();
}

// With ATIVABANCOPREF off nothing is prepared and the flag is returned as it stands. A receivable
// that has a slip is reprinted; another gets a first issue on the customer's preferred account.
int PrepararBoletoBancoPref(int receber)
{
    if (!tConfig::Liga(QStringLiteral("ATIVABANCOPREF"))) return BoletosPreparados();
    if (ExisteBoleto(receber))
        BoletosPreparados() = GerarBoleto(QString::number(BancoDoBoleto(receber)), receber, true);
    else
        BoletosPreparados() = GerarBoleto(QString::number(BancoPreferidoCliente(receber)), receber, false);
    return BoletosPreparados();
}

void EmitirBoletosPreparados(bool visualizar)
{
    if (BoletosPreparados() != 0) {
        if (visualizar) {
            BolTitulo1().Visualizar();
        } else {
            BolTitulo1().PrintDialog = false;
            BolTitulo1().Imprimir();
        }
    }
    // Cleared after preview and print alike, so a second call without new slips does nothing.
    BoletosPreparados() = 0;
}

void ReimprimirBoleto(const QString &nossoNumero, const QString &contaTexto)
{
    TQuery q;
    // Number and account must both match, since numbers are drawn per account and the same one can
    // occur in two. The join leaves out a slip whose receivable is gone.
    SQL_Consulta(QStringLiteral("SELECT b.codrec, b.banco, b.posicao FROM recbo b JOIN receber r ON r.codigo = b.codrec "
                                "WHERE b.nossonum = :n AND b.banco = :b"),
                 {{QStringLiteral("n"), nossoNumero.trimmed()}, {QStringLiteral("b"), tUtil::SoNumeros(contaTexto).toInt()}}, &q);
    // The code below reads the row found, so it counts on this call leaving the function.
    if (q.IsEmpty()) MsgAlertaAborta(QStringLiteral("Não foi gerado boleto para esta conta."));
    if (q.FieldByName(QStringLiteral("posicao")).AsString().trimmed() == QLatin1String("C")) {
        MsgAlerta(QStringLiteral("Boleto está cancelado."));
        return;
    }
    BoletosPreparados() = GerarBoleto(QString::number(q.FieldByName(QStringLiteral("banco")).AsInteger()),
                                      q.FieldByName(QStringLiteral("codrec")).AsInteger(), true);
    EmitirBoletosPreparados(true);
}

// Returns 1 whenever it finishes, for callers to store in the prepared flag. A reprint writes
// nothing to the database but still replaces the loaded account and the contents of the shared
// title.
int GerarBoleto(const QString &contaTexto, int receber, bool reimpressao)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT parcela, processo, codfil, vendor FROM receber WHERE codigo = :c"),
                 {{QStringLiteral("c"), receber}}, &q);
    const QString parcela = q.FieldByName(QStringLiteral("parcela")).AsString().trimmed();
    const int processo = q.FieldByName(QStringLiteral("processo")).AsInteger();
    const int codfil = q.FieldByName(QStringLiteral("codfil")).AsInteger();
    const int vendor = q.FieldByName(QStringLiteral("vendor")).AsInteger();
    tDaoFilial filial;
    filial.Carrega(codfil);
    // a receivable of no process (a loose entry) is an instalment of one,
    // not one among every other loose receivable
    int total = 1;
    if (processo > 0) {
        TQuery n;
        // Counts the receivables of the process in any posicao, so the second of three still reads
        // "2/3" after the first is settled.
        SQL_Consulta(QStringLiteral("SELECT COUNT(*) AS n FROM receber WHERE processo = :p"), {{QStringLiteral("p"), processo}}, &n);
        total = n.FieldByName(QStringLiteral("n")).AsInteger();
    }
    const QString textoParcela = total < 1 ? QString() : parcela + QStringLiteral("/") + QString::number(total);
    const QString textoVendedor = vendor >= 1 ? QStringLiteral("   [") + QString::number(vendor) + QStringLiteral("]") : QString();

    QDir pasta(pastaBoletos());
    pasta.mkpath(QStringLiteral("."));
    // Removes the files left in the slip folder; subfolders are not touched.
    for (const QFileInfo &f : pasta.entryInfoList(QDir::Files)) QFile::remove(f.absoluteFilePath());

    // The account is chosen in steps: the digits of contaTexto, then the branch's account, then,
    // on a first issue, BancoDoBoleto. A text without digits gives 0 and moves on to the next
    // step.
    int contaBol = tUtil::SoNumeros(contaTexto).toInt();
    if (contaBol == 0) contaBol = filial.GetBancoBol();
    if (contaBol == 0 && !reimpressao) contaBol = BancoDoBoleto(receber);
    carregaConta(contaBol);
    const tContaBoleto &c = conta();

    TBolTitulo &t = BolTitulo1();
    t.BoletoLayout = blPadrao;
    if (c.nbanco == QLatin1String("001")) t.LayoutNN = lnC7_N10;
    else if (c.nbanco == QLatin1String("104")) t.LayoutNN = lnN17;
    t.DataProcessamento = QDate::currentDate();
    TBolContaBancaria &cb = t.Cedente.ContaBancaria;
    cb.Banco.DefinirCodigo(c.nbanco);
    cb.CodigoAgencia = c.agencia;
    cb.DigitoAgencia = c.dvAgencia;
    cb.NumeroConta = c.conta;
    cb.DigitoConta = c.dvConta;
    cb.Convenio = c.infoAux.trimmed();
    cb.NomeCliente = filial.GetNome();
    // Padded so that a bank stored as "33" also matches "033" below.
    const QString banco3 = c.nbanco.rightJustified(3, QLatin1Char('0'));
    if (c.cedente.isEmpty()) {
        t.Cedente.CodigoCedente.clear();
        t.Cedente.DigitoCodigoCedente.clear();
    } else {
        // Banks 033 and 756 take the cedente code whole. For the others the last character is
        // split off as the digit: "1234567" becomes "123456" and "7".
        const bool inteiro = banco3 == QLatin1String("033") || c.nbanco == QLatin1String("756");
        t.Cedente.CodigoCedente = inteiro ? c.cedente : c.cedente.left(c.cedente.size() - 1);
        t.Cedente.DigitoCodigoCedente = c.cedente.right(1);
    }
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = tUtil::SoNumeros(filial.GetCNPJ());
    t.Cedente.Nome = filial.GetNome();
    t.Cedente.Endereco.Rua = filial.GetEndereco() + QStringLiteral(", ") + QString::number(filial.GetNumero()) +
                             QStringLiteral(" ") + filial.GetBairro() + QStringLiteral(" ") + filial.GetCidade().GetNome() +
                             QStringLiteral("-") + filial.GetCidade().GetUF() + QStringLiteral(" ") + filial.GetCEP();
    t.Carteira = c.carteira;

    QString nosso;
    // A reprint takes the number of its earliest slip not cancelled; a first issue takes the
    // account's next number, which GravarBoleto may still replace.
    if (reimpressao) {
        TQuery b;
        SQL_Consulta(Dialeto::limite(QStringLiteral("SELECT nossonum FROM recbo WHERE codrec = :c AND posicao <> 'C' "
                                                    "ORDER BY dtstatus, nossonum"), 1),
                     {{QStringLiteral("c"), receber}}, &b);
        nosso = b.IsEmpty() ? QString() : b.FieldByName(QStringLiteral("nossonum")).AsString().trimmed();
    } else {
        nosso = ProximoNossoNumero(contaBol);
    }

    TQuery r;
    SQL_Consulta(QStringLiteral("SELECT r.docto, r.codigo, r.resp, r.valorab, r.emissao, r.vencto, r.obs, c.nome, c.cpfcgc, "
                                "c.endereco, c.numero, c.bairro, c.cep, m.nome AS cidade, m.uf FROM receber r "
                                "LEFT JOIN cliente c ON c.codigo = r.resp LEFT JOIN cidades m ON m.codigo = c.municipio "
                                "WHERE r.codigo = :c"),
                 {{QStringLiteral("c"), receber}}, &r);
    auto f = [&](const char *n) -> TField & { return r.FieldByName(QString::fromLatin1(n)); };
    const QString cpf = tUtil::SoNumeros(f("cpfcgc").AsString());
    t.Sacado.Nome = QString::number(f("resp").AsInteger()) + QStringLiteral(".") + f("nome").AsString().trimmed();
    // Eleven digits mean a person's CPF; another length, an empty document included, is set as a
    // company.
    t.Sacado.TipoInscricao = cpf.size() == 11 ? tiPessoaFisica : tiPessoaJuridica;
    t.Sacado.NumeroCPFCGC = cpf;
    t.Sacado.Endereco.Rua = f("endereco").AsString().trimmed() + QStringLiteral(", ") + QString::number(f("numero").AsInteger()) +
                            QStringLiteral("-") + f("bairro").AsString().trimmed();
    t.Sacado.Endereco.CEP = tUtil::SoNumeros(f("cep").AsString()).left(8);
    t.Sacado.Endereco.Cidade = f("cidade").AsString().trimmed();
    t.Sacado.Endereco.Estado = f("uf").AsString().trimmed().left(2);
    const QString docto = f("docto").AsString().trimmed();
    // Drops the three-character prefix, so "NF-123456" and the renamed "BO-123456" print the same
    // document number.
    t.NumeroDocumento = docto.mid(3) + QStringLiteral(" ") + textoParcela;
    t.SeuNumero = QString::number(receber);
    t.NossoNumero = nosso;
    const Currency aberto = f("valorab").AsCurrency();
    t.ValorDocumento = bolMoeda(aberto);
    t.DataDocumento = f("emissao").AsDate();
    t.DataVencimento = f("vencto").AsDate();

    // Must follow the setting of DataVencimento, from which the charge dates are counted.
    EncargosBoleto(t, c.nbanco, aberto);
    const Currency multa = tConfig::RECMULTA();

    // The title is shared, so the lines of the previous slip have to go first.
    t.Instrucoes.clear();
    if (!multa.isZero())
        t.Instrucoes << QStringLiteral("Multa de ") + CurrToStr2(multa) + QStringLiteral("% (R$") +
                            CurrToStr2((aberto * multa / Currency(100)).rounded(2)) + QStringLiteral(")");
    if (c.nbanco == QLatin1String("001")) {
        t.Instrucoes << QStringLiteral("End.:") + filial.GetEndereco() + QStringLiteral(",") + QString::number(filial.GetNumero());
        t.Instrucoes << filial.GetBairro() + QStringLiteral("-") + filial.GetCidade().GetNome() + QStringLiteral("-") +
                            filial.GetCidade().GetUF();
    }
    if (tConfig::Liga(QStringLiteral("IncluiObsRecemIntrucoesBoleto"))) t.Instrucoes << f("obs").AsString().trimmed();
    if (!c.instrucao.isEmpty()) t.Instrucoes << c.instrucao;
    t.LocalPagamento = c.localPag + textoVendedor;
    t.EspecieDocumento = edDuplicataMercantil;

    // Placed after the title is filled, because the barcode is built from it, and before
    // PrepararImpressao, so that the print carries the number finally recorded.
    if (!reimpressao)
        t.NossoNumero = GravarBoleto(QString::number(contaBol), nosso, QString::number(receber), QDate::currentDate());
    t.PrepararImpressao();
    return 1;
}

void EncargosBoleto(TBolTitulo &t, const QString &nbanco, Currency base)
{
    // The fine goes to the slip as the slip classes read it: money in the
    // money fields (the percentage itself only for bank 756); other
    // expenses are none.
    const Currency multa = tConfig::RECMULTA(), juros = tConfig::RECJUROS();
    const int carencia = tConfig::RECCARENCIA();
    t.ValorOutrasDespesas = TBolMoeda();
    // Due on 10 March with 5 grace days, fine and interest both date from 15 March; without grace
    // days the fine dates from 10 March and the interest from 11 March.
    t.DataMulta = t.DataVencimento.addDays(carencia);
    t.ValorMulta = nbanco == QLatin1String("756") ? bolMoeda(multa) : bolMoeda((base * multa / Currency(100)).rounded(2));
    t.DataMoraJuros = t.DataVencimento.addDays(carencia == 0 ? 1 : carencia);
    // An interest rate of 0.1 on a base of 1000.00 gives 1.00 a day.
    t.ValorMoraJuros = bolMoeda((base * juros / Currency(100)).rounded(2));
}

// Expects BolTitulo1 filled and the same account loaded, as the barcode and a further number
// depend on them. Returns the number in fact recorded, which can differ from nossoNumero.
QString GravarBoleto(const QString &contaTexto, const QString &nossoNumero, const QString &seuNumero, const QDate &data)
{
    const int contaBol = tUtil::SoNumeros(contaTexto).toInt();
    const QDateTime quando(data, QTime(0, 1));   // midnight is written as 00:01
    // Cancels a row that holds this number with posicao 'F'. The row remains, so the loop below
    // still finds the number taken and draws another.
    SQL_Executa(QStringLiteral("UPDATE recbo SET posicao = 'C', dtstatus = :d WHERE banco = :b AND nossonum = :n AND posicao = 'F'"),
                {{QStringLiteral("d"), quando}, {QStringLiteral("b"), contaBol}, {QStringLiteral("n"), nossoNumero}});
    // another workstation may have taken the number meanwhile: draw until free
    QString n = nossoNumero;
    // The test comes before each draw, so a free number is used as given. After 1000 draws without
    // success an exception ends the loop.
    for (int tentativa = 0; existeNossoNumero(contaBol, n); ++tentativa) {
        if (tentativa >= 1000) throw ESqlErro(QStringLiteral("Não foi possível obter um nosso número livre para a conta ") + contaTexto + QStringLiteral("."));
        n = ProximoNossoNumero(contaBol);
    }
    TBolTitulo &t = BolTitulo1();
    // Set before the barcode is built, so that barcode, digitable line and `recbo` row carry the
    // same number.
    t.NossoNumero = n;
    const auto barra = t.MontarCodigoBarra();
    SQL_Executa(QStringLiteral("INSERT INTO recbo (codrec, banco, nossonum, digitavel, barras, coduser, posicao, dtstatus) "
                               "VALUES (:r, :b, :n, :dig, :bar, :u, 'A', :d)"),
                {{QStringLiteral("r"), tUtil::SoNumeros(seuNumero).toInt()}, {QStringLiteral("b"), contaBol},
                 {QStringLiteral("n"), n}, {QStringLiteral("dig"), tUtil::SoNumeros(barra->GetLinhaDigitavel())},
                 {QStringLiteral("bar"), barra->Codigo.trimmed()}, {QStringLiteral("u"), SessaoAtual().codUsuario},
                 {QStringLiteral("d"), quando}});
    // Swaps the first three characters for "BO-" and keeps up to six after them: "NF-123456"
    // becomes "BO-123456". Repeating it on the renamed document changes nothing.
    SQL_Executa(QStringLiteral("UPDATE receber SET docto = 'BO-' || SUBSTR(docto, 4, 6) WHERE codigo = :c"),
                {{QStringLiteral("c"), tUtil::SoNumeros(seuNumero).toInt()}});
    return n;
}
