/*
 * Imports a package of sales-force orders from two text files and writes them as venda, at_pedido
 * and at_pedidoi rows. ImportarPedidos groups the item lines by order number, builds one
 * marboPedido per header line and hands it to marboPedidoDAO::Gravar before reading the next.
 * Failures take two paths: unreadable data throws and ends the import, while an order that cannot
 * be written makes Gravar return false, is listed in the day's error file and lets the loop go on.
 * Orders are confirmed one by one, and a check for an order already present lets a package be run
 * again.
 */
#include "sales/documento/ImportacaoAfv.h"

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/session/Sessao.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

QVariant moeda(Currency c) { return QVariant::fromValue(c); }

// Decimal of the package ("." as the separator, no grouping).
Currency decimal(const QString &texto)
{
    // "12.50" becomes "12,50", the form handed to StrToCurr2.
    QString t = texto.trimmed();
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return StrToCurr2(t);
}

// Strict on purpose of the caller's flow: empty text, letters or "7.0" throw, and from
// ImportarPedidos that ends the import.
int inteiro(const QString &texto)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    if (!ok) throw EImportacaoAfv(QStringLiteral("Valor inteiro inválido: \"%1\".").arg(texto));
    return v;
}

// A line shorter than expected yields empty text instead of an out-of-range access; for
// whole-number fields inteiro then refuses it.
QString campo(const QStringList &c, int i) { return i < c.size() ? c.at(i) : QString(); }

// The package comes in UTF-8 from the application's server; a local folder
// holds it in the workstation's code page.
QStringList carregaLinhas(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EImportacaoAfv(QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(arquivo));
    const QByteArray bytes = f.readAll();
    QString texto;
    if (tConfig::SyncAFVLocal()) {
        QStringDecoder d(QStringDecoder::Latin1);
        texto = d.decode(bytes);
    } else {
        texto = QString::fromUtf8(bytes);
        // A byte order mark left in place would stick to the first order's number, and inteiro
        // would refuse it.
        if (texto.startsWith(QChar(0xFEFF))) texto.remove(0, 1);
    }
    // "\r\n" has to come first in the pattern, otherwise one line end would match as two and add a
    // blank line. Blank lines at the end are dropped here; those in the middle stay and are
    // skipped by ImportarPedidos.
    QStringList linhas = texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty()) linhas.removeLast();
    return linhas;
}

} // namespace

// ---- model ---------------------------------------------------------------------

void marboPedidoItem::CalculaDescAcres(const QString &tipo, const QString &modo, Currency valor, Currency unitario)
{
    // The amount covers the whole line, so quant_ must be set before the call. With quantity 3 and
    // unit price 10, type "D": mode "V" and value 2 give 3 * 2 * -1 = -6; mode "P" and value 5
    // give 10 * (5 / 100 * -1) * 3 = -1.5. A type other than "D" counts as an addition.
    const Currency sinal = tipo.trimmed() == QLatin1String("D") ? Currency(-1) : Currency(1);
    const QString m = modo.trimmed();
    if (valor > Currency(0) && m == QLatin1String("V"))
        descAcres_ = quant_ * valor * sinal;
    else if (valor > Currency(0) && m == QLatin1String("P"))
        descAcres_ = unitario * (valor / Currency(100) * sinal) * quant_;
    else
        descAcres_ = valor;
    descAcres_ = RoundTo(4, descAcres_);
}

void marboPedido::SetCliente(int codigoAfv, int funario)
{
    // The application's code stands unless a customer of this seller carries it in codcliafv; then
    // that customer's own key replaces it. Code 0 skips the query.
    cliente_ = codigoAfv;
    if (codigoAfv == 0) return;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo FROM cliente WHERE codcliafv = :c AND at_funario = :f"),
                 {{QStringLiteral("c"), codigoAfv}, {QStringLiteral("f"), funario}}, &q, 60);
    if (!q.IsEmpty()) cliente_ = q.FieldByName(QStringLiteral("codigo")).AsInteger();
}

void marboPedido::SetFormaPagto(const QString &forma)
{
    // All five flags are reassigned, so at most one ends up true: "3" leaves just cheque on. An
    // unknown code turns them all off.
    const QString f = forma.trimmed();
    boleto = f == QLatin1String("1");
    carteira = f == QLatin1String("2");
    cheque = f == QLatin1String("3");
    dinheiro = f == QLatin1String("4");
    cartao = f == QLatin1String("5");
}

void marboPedido::SetTipo(const QString &tipo)
{
    // Codes 1, 2 and 3 become "B", "F" and "O"; other text is kept as it came, and Gravar stores
    // its first character.
    const QString t = tipo.trimmed();
    if (t == QLatin1String("1")) tipo_ = QStringLiteral("B");
    else if (t == QLatin1String("2")) tipo_ = QStringLiteral("F");
    else if (t == QLatin1String("3")) tipo_ = QStringLiteral("O");
    else tipo_ = tipo;
}

void marboPedido::SetData(const QString &texto)
{
    // The date takes the first 10 characters and the time the 8 from position 13, hence the
    // minimum of 21: "05/03/2024 - 14:30:00" is read in full. A missing or invalid time means
    // midnight; an invalid date leaves data_ invalid, which Gravar refuses.
    const QDate d = QDate::fromString(texto.left(10), QStringLiteral("dd/MM/yyyy"));
    QTime h(0, 0);
    if (texto.size() >= 21) {
        const QTime t = QTime::fromString(texto.mid(13, 8), QStringLiteral("hh:mm:ss"));
        if (t.isValid()) h = t;
    }
    data_ = d.isValid() ? QDateTime(d, h) : QDateTime();
}

// ---- writer --------------------------------------------------------------------

int marboPedidoDAO::UltimoCodigo(const QString &contador)
{
    // Just reads the counter, reserving no number; 0 when it has no row.
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo FROM ultreg WHERE tabela = :t"), {{QStringLiteral("t"), contador}}, &q, 60);
    return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
}

int marboPedidoDAO::NParcelasPlano(int plano)
{
    // An unknown plan gives 0, which Gravar raises to one instalment.
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT nparcelas FROM at_planove WHERE codigo = :p"), {{QStringLiteral("p"), plano}}, &q, 60);
    return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
}

bool marboPedidoDAO::Gravar(const marboPedido &p)
{
    // True means the order is in the database, whether written now or found there; codigo_ tells
    // the two apart, staying 0 when nothing new was written. Standard exceptions do not leave the
    // method: their text goes to erro_ and the result is false.
    erro_.clear();
    codigo_ = 0;
    try {
        if (!p.GetData().isValid()) throw EImportacaoAfv(QStringLiteral("Data do pedido inválida."));
        // without its number the order is known by the digits of its note
        // up to the first "|"
        int codPedAfv = p.GetCodPedAfv();
        if (codPedAfv <= 0) {
            QString digitos;
            for (const QChar c : p.GetObs().section(QLatin1Char('|'), 0, 0))
                if (c.isDigit()) digitos += c;
            // For a note such as "812 | Entregar cedo" this gives 812. No digits, or too many for
            // an int, give 0 and are refused.
            codPedAfv = digitos.toInt();
            if (codPedAfv <= 0) throw EImportacaoAfv(QStringLiteral("Pedido AFV sem número."));
        }
        TransacaoSql tr;
        const QDate dia = p.GetData().date();
        TQuery q;
        // The same application number, customer and day mark an order as already imported. The
        // range includes the day's midnight and excludes the next one, so the hour does not
        // matter. An order in position 'C' is ignored, so it can be imported again.
        SQL_Consulta(QStringLiteral("SELECT v.codigo FROM venda v JOIN at_pedido a ON a.codigo = v.codigo "
                                    "WHERE a.codpedafv = :afv AND v.resp = :r AND v.data >= :d1 AND v.data < :d2 "
                                    "AND a.posicao <> 'C'"),
                     {{QStringLiteral("afv"), codPedAfv}, {QStringLiteral("r"), p.GetCliente()},
                      {QStringLiteral("d1"), QDateTime(dia, QTime(0, 0))},
                      {QStringLiteral("d2"), QDateTime(dia.addDays(1), QTime(0, 0))}},
                     &q, 60);
        // Returns without confirming, as the transaction has written nothing yet.
        if (!q.IsEmpty()) return true;
        // `codigo` is the key joining the three tables; `codOff` is a separate number from its own
        // counter. Both are taken after the check above, so a repeated order uses up neither.
        const int codigo = SQL_PegaNumero(QStringLiteral("VENDA"));
        const int codOff = SQL_PegaNumero(QStringLiteral("ATPED"));
        // valor is the sum of the items' totals built up by ImportarPedidos; discounts stay on the
        // item lines, so descacres is 0 here.
        SQL_Executa(QStringLiteral("INSERT INTO venda (codigo, codoff, data, resp, valor, descacres, condicao, codfil, "
                                   "flagvnd, obs) VALUES (:c, :off, :d, :r, :v, 0, 'P', :f, 'PE', :obs)"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("off"), codOff}, {QStringLiteral("d"), p.GetData()},
                     {QStringLiteral("r"), p.GetCliente()}, {QStringLiteral("v"), moeda(p.GetValor())},
                     {QStringLiteral("f"), p.GetCodFil()}, {QStringLiteral("obs"), p.GetObs()}},
                    true, 60);
        auto b = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
        // A seller or plan of zero or less is stored as NULL instead of a key that points nowhere.
        // The payment flags go in as "1" or "0".
        SQL_Executa(QStringLiteral("INSERT INTO at_pedido (codigo, funario, planove, parcela, dtstatus, posicao, coduser, "
                                   "estoque, tipo, entrega, pagtobo, pagtocc, pagtoch, pagtodn, pagtoct, pagtocr, codpedafv) "
                                   "VALUES (:c, :fun, :pl, :parc, :d, 'X', :u, 'L', :t, 'N', :bo, :cc, :ch, :dn, :ct, '0', :afv)"),
                    {{QStringLiteral("c"), codigo},
                     {QStringLiteral("fun"), p.GetFunario() > 0 ? QVariant(p.GetFunario()) : QVariant(QMetaType(QMetaType::Int))},
                     {QStringLiteral("pl"), p.GetPlanove() > 0 ? QVariant(p.GetPlanove()) : QVariant(QMetaType(QMetaType::Int))},
                     {QStringLiteral("parc"), std::max(1, NParcelasPlano(p.GetPlanove()))},
                     {QStringLiteral("d"), p.GetData()}, {QStringLiteral("u"), SessaoAtual().codUsuario},
                     {QStringLiteral("t"), p.GetTipo().left(1)}, {QStringLiteral("bo"), b(p.boleto)},
                     {QStringLiteral("cc"), b(p.carteira)}, {QStringLiteral("ch"), b(p.cheque)},
                     {QStringLiteral("dn"), b(p.dinheiro)}, {QStringLiteral("ct"), b(p.cartao)},
                     {QStringLiteral("afv"), codPedAfv}},
                    true, 60);
        for (int i = 0; i < p.Itens().Count(); ++i) {
            const marboPedidoItem &it = p.Itens().GetItem(i);
            SQL_Executa(QStringLiteral("INSERT INTO at_pedidoi (codigo, codprod, quant, unitario, descacres, fatorve, unemb, "
                                       "eanemb) VALUES (:c, :p, :q, :u, :d, :f, :un, :ean)"),
                        {{QStringLiteral("c"), codigo}, {QStringLiteral("p"), it.GetCodProd()},
                         {QStringLiteral("q"), moeda(it.GetQuant())}, {QStringLiteral("u"), moeda(it.GetUnitario())},
                         {QStringLiteral("d"), moeda(it.GetDescAcres())}, {QStringLiteral("f"), moeda(it.GetFatorVe())},
                         {QStringLiteral("un"), it.GetUnEmb().left(2)}, {QStringLiteral("ean"), it.GetEanEmb()}},
                        true, 60);
        }
        tr.Confirma();
        // Set after Confirma, so a nonzero key refers to an order whose save was confirmed.
        codigo_ = codigo;
        return true;
    } catch (const std::exception &e) {
        erro_ = QString::fromUtf8(e.what());
        return false;
    }
}

// ---- reader --------------------------------------------------------------------

int marboImportController::NovoPedido()
{
    // Hands back an index because append may move the list and invalidate references to earlier
    // orders.
    pedidos_.append(marboPedido());
    return int(pedidos_.size()) - 1;
}

bool marboImportController::ProdutoJaIncluido(int pedido, const QString &codProd) const
{
    // Compares as text, so "007" does not match product 7; `pedido` must be a valid index from
    // NovoPedido.
    const marboItensPedido &itens = pedidos_.at(pedido).Itens();
    for (int i = 0; i < itens.Count(); ++i)
        if (QString::number(itens.GetItem(i).GetCodProd()) == codProd.trimmed()) return true;
    return false;
}

QString marboImportController::ArquivoErros(const QDate &dia)
{
    // One file per day, 5 March 2024 giving "erro_05032024.err"; the temporary folder stands in
    // when no online folder is set.
    const QString online = DiretorioOnLine().isEmpty() ? DiretorioTemp() : DiretorioOnLine();
    return ComBarra(online) + QStringLiteral("SyncAFV/erro/erro_") + dia.toString(QStringLiteral("ddMMyyyy")) +
           QStringLiteral(".err");
}

void marboImportController::ImportarPedidos(const QString &pasta, QString &erro)
{
    cabecalhos_.clear();
    itens_.clear();
    pedidos_.clear();
    dao_ = marboPedidoDAO();
    QStringList erros;
    // Called on both ways out, so orders refused before an exception are still listed. A run with
    // errors replaces the day's file, while one without leaves it untouched.
    auto gravaErros = [&erros] {
        if (erros.isEmpty()) return;
        const QString arquivo = ArquivoErros();
        QDir().mkpath(QFileInfo(arquivo).absolutePath());
        QFile f(arquivo);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write((erros.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    };
    try {
        const QString base = ComBarra(pasta);
        cabecalhos_ = carregaLinhas(base + QStringLiteral("pedido.txt"));
        itens_ = carregaLinhas(base + QStringLiteral("pedido_produto.txt"));
        // Items belong to the order whose number they carry, wherever the
        // line stands in the file.
        QHash<QString, QList<QStringList>> porPedido;
        // The key is the trimmed text, not the number, so both files must write it alike: items
        // under "0812" would not be found by order "812".
        for (const QString &linha : std::as_const(itens_)) {
            if (linha.trimmed().isEmpty()) continue;
            const QStringList c = SeparaTexto(linha, QStringLiteral(";"));
            porPedido[campo(c, 1).trimmed()].append(c);
        }
        for (const QString &linha : std::as_const(cabecalhos_)) {
            if (linha.trimmed().isEmpty()) continue;
            const QStringList c = SeparaTexto(linha, QStringLiteral(";"));
            const int k = NovoPedido();
            // This reference holds while the order is filled and saved, since pedidos_ does not
            // grow again until the next header line.
            marboPedido &p = pedidos_[k];
            const QString numero = campo(c, 0).trimmed();
            const int vendedor = inteiro(campo(c, 1));
            p.SetFunario(vendedor);
            // The seller is read first because the customer's code is looked up among that
            // seller's customers.
            p.SetCliente(inteiro(campo(c, 2)), vendedor);
            p.SetCodFil(inteiro(campo(c, 5)));
            p.SetPlanove(inteiro(campo(c, 6)));
            p.SetFormaPagto(campo(c, 7));
            p.SetTipo(campo(c, 8));
            p.SetData(campo(c, 9).trimmed());
            // Puts the number before the first "|", where Gravar looks for it when the order has
            // none of its own.
            p.SetObs(numero + QStringLiteral(" | ") + campo(c, 10));
            p.SetCodPedAfv(inteiro(numero));
            // A product repeated in an order is a line of its own: the
            // application sends it that way and its quantity is sold.
            for (const QStringList &i : porPedido.value(numero)) {
                // Starts from a fresh item, so the packaging data of the previous line does not
                // carry over to one without an EAN.
                item_ = marboPedidoItem();
                item_.SetCodigo(inteiro(campo(i, 0)));
                item_.SetCodPedido(campo(i, 1).trimmed());
                item_.SetCodProd(inteiro(campo(i, 2)));
                // The EAN is the optional twelfth field; an empty one or the word "null" means no
                // packaging was given.
                const QString ean = i.size() >= 12 ? campo(i, 11).trimmed() : QString();
                if (!ean.isEmpty() && ean.compare(QLatin1String("null"), Qt::CaseInsensitive) != 0) {
                    TQuery e;
                    SQL_Consulta(QStringLiteral("SELECT codigo, fator, un FROM estcod WHERE ean = :e"),
                                 {{QStringLiteral("e"), ean}}, &e, 60);
                    // Ends the whole import, not just this order: orders before it have already
                    // been through Gravar, those after it are not read.
                    if (e.IsEmpty())
                        throw EImportacaoAfv(QStringLiteral("Embalagem não cadastrada: EAN %1 do pedido AFV no.%2.")
                                                 .arg(ean, numero));
                    // The product registered for the packaging replaces the one on the line.
                    item_.SetCodProd(e.FieldByName(QStringLiteral("codigo")).AsInteger());
                    const Currency fator = e.FieldByName(QStringLiteral("fator")).AsCurrency();
                    // A zero factor is taken as 1, one unit per packaging.
                    item_.SetFatorVe(fator.isZero() ? Currency(1) : fator);
                    item_.SetUnEmb(e.FieldByName(QStringLiteral("un")).AsString().trimmed());
                    item_.SetEanEmb(ean);
                }
                item_.SetQuant(decimal(campo(i, 7)));
                const Currency unitario = decimal(campo(i, 3));
                item_.SetUnitario(unitario);
                // Has to follow SetQuant, as the calculation multiplies by the item's quantity.
                item_.CalculaDescAcres(campo(i, 4), campo(i, 5), decimal(campo(i, 6)), unitario);
                item_.SetValorTotal(decimal(campo(i, 8)));
                // The order's value adds up the totals sent in the package; they are not
                // recalculated from quantity and price.
                p.SetValor(p.GetValor() + item_.GetValorTotal());
                p.Itens().Add(item_);
            }
            // A refused order is noted by number and seller, and the next one is still tried.
            if (!dao_.Gravar(p))
                erros << QStringLiteral("Pedido AFV no.") + numero + QStringLiteral(" do vendedor ") + QString::number(vendedor);
        }
    } catch (...) {
        // Writes the list, drops the raw lines and passes the exception on; `erro` is not set on
        // this path.
        gravaErros();
        cabecalhos_.clear();
        itens_.clear();
        throw;
    }
    gravaErros();
    // The text says only that something failed; the orders concerned are in the file named by
    // ArquivoErros.
    erro = erros.isEmpty() ? QString() : QStringLiteral("Houve algum erro no processamento do arquivo: ");
    cabecalhos_.clear();
    itens_.clear();
}
