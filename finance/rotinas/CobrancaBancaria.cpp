#include "finance/rotinas/CobrancaBancaria.h"

#include "bank_slips/BolErro.h"
#include "bank_slips/BolRemessa.h"
#include "bank_slips/BolTitulo.h"
#include "finance/rotinas/UnitBoleto.h"
#include "finance/rotinas/u_CtrlFinanc.h"
#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Util.h"
#include "stock/posting/Coletor.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QUrl>

namespace {

constexpr qint64 kTravaRemessa = qint64(0x52454D) << 16;   // "REM"

Currency deBol(const TBolMoeda &m) { return Currency::fromRaw(m.DezMilesimos()); }
TBolMoeda bol(Currency c) { return TBolMoeda::DeDezMilesimos(c.raw()); }

QString semZeros(const QString &t)
{
    QString d = tUtil::SoNumeros(t);
    int i = 0;
    while (i < d.size() - 1 && d[i] == QLatin1Char('0')) ++i;
    return d.mid(i);
}

std::function<void(const QString &)> &abreLista()
{
    static std::function<void(const QString &)> f;
    return f;
}
std::function<void(const QString &)> &abrePasta()
{
    static std::function<void(const QString &)> f;
    return f;
}

QString data(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

// ---- slips consult ------------------------------------------------------------

QString SqlConsultaBoletos(const tFiltroBoletos &f, QList<QPair<QString, QVariant>> &p)
{
    if (!f.dt1.isValid() || !f.dt2.isValid()) MsgAlertaAborta(QStringLiteral("Favor informar o período."));
    if (f.dt1 > f.dt2) MsgAlertaAborta(QStringLiteral("Data inicial não pode ser maior que final."));
    const QString alt = QStringLiteral("COALESCE(b.receberalterado, '0') = '1'");
    QString sql = QStringLiteral(
        "SELECT r.codigo AS CODRECEBER, TRIM(r.docto) || '/' || TRIM(r.parcela) AS Documento, b.posicao, r.emissao, r.vencto, "
        "r.resp, c.nome, c.cpfcgc, CASE WHEN %1 THEN b.valor ELSE r.valor END AS valor, "
        "CASE WHEN %1 THEN b.valorab ELSE r.valorab END AS valorab, "
        "CAST(b.banco AS VARCHAR(6)) || '.' || COALESCE(k.nome, '') AS Banco, b.banco AS codbanco, b.nossonum AS nossoNum, "
        "b.dtremessa AS DTREMESSA, b.remessa AS Remessa, b.digitavel, b.barras, "
        "CAST(b.coduser AS VARCHAR(6)) || '.' || COALESCE(u.nome, '') AS Operador "
        "FROM receber r JOIN recbo b ON b.codrec = r.codigo LEFT JOIN usuario u ON u.codigo = b.coduser "
        "LEFT JOIN cliente c ON c.codigo = r.resp LEFT JOIN chpagb k ON k.codigo = b.banco WHERE ")
                      .arg(alt);
    sql += (f.porEmissao ? QStringLiteral("r.emissao") : QStringLiteral("r.vencto")) + QStringLiteral(" BETWEEN :d1 AND :d2");
    p.append({QStringLiteral("d1"), QDateTime(f.dt1, QTime(0, 0))});
    p.append({QStringLiteral("d2"), QDateTime(f.dt2, QTime(23, 59, 59))});
    switch (f.posicao) {
    case 1: sql += QStringLiteral(" AND b.posicao = 'A' AND r.valorab > 0"); break;
    case 2: sql += QStringLiteral(" AND b.posicao = 'F'"); break;
    case 3: sql += QStringLiteral(" AND b.posicao = 'C'"); break;
    case 4: sql += QStringLiteral(" AND b.remessa IS NULL"); break;
    default: break;
    }
    switch (f.filtro) {
    case 1: sql += QStringLiteral(" AND r.resp = :x"); p.append({QStringLiteral("x"), f.codigo}); break;
    case 2: sql += QStringLiteral(" AND b.digitavel = :x"); p.append({QStringLiteral("x"), f.texto.trimmed()}); break;
    case 3: sql += QStringLiteral(" AND b.barras = :x"); p.append({QStringLiteral("x"), f.texto.trimmed()}); break;
    case 4: sql += QStringLiteral(" AND b.nossonum LIKE :x"); p.append({QStringLiteral("x"), f.texto.trimmed()}); break;
    case 5: sql += QStringLiteral(" AND b.remessa = :x"); p.append({QStringLiteral("x"), f.codigo}); break;
    case 6: sql += QStringLiteral(" AND b.banco = :x"); p.append({QStringLiteral("x"), f.codigo}); break;
    case 7:
        if (f.v1 > f.v2) MsgAlertaAborta(QStringLiteral("Valor inicial não pode ser maior que final."));
        sql += QStringLiteral(" AND r.valor BETWEEN :v1 AND :v2");
        p.append({QStringLiteral("v1"), QVariant::fromValue(f.v1)});
        p.append({QStringLiteral("v2"), QVariant::fromValue(f.v2)});
        break;
    default: break;
    }
    if (!f.multiAnalise) {
        sql += QStringLiteral(" AND r.codfil = :f");
        p.append({QStringLiteral("f"), f.filial});
    }
    return sql + QStringLiteral(" ORDER BY b.nossonum");
}

void ReceberParaBoleto(int filial, int resp, int numero, const QString &parcela, TQuery *q)
{
    QString sql = QStringLiteral(
        "SELECT r.codigo, r.docto, r.parcela, r.emissao, r.vencto, r.valorab, r.resp, c.nome FROM receber r "
        "LEFT JOIN cliente c ON c.codigo = r.resp WHERE r.codfil = :f AND r.posicao = 'AB' AND r.processo <> -1 "
        "AND r.docto NOT LIKE 'CH%' AND r.docto NOT LIKE 'CT%' "
        "AND NOT EXISTS (SELECT 1 FROM recbo b WHERE b.codrec = r.codigo AND b.posicao <> 'C')");
    ParametrosSql p{{QStringLiteral("f"), filial}};
    if (resp > 0) {
        sql += QStringLiteral(" AND r.resp = :r");
        p.append({QStringLiteral("r"), resp});
    }
    if (numero > 0) {
        sql += QStringLiteral(" AND r.docto LIKE :d");
        p.append({QStringLiteral("d"), QStringLiteral("%") + QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0'))});
    }
    if (!parcela.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND r.parcela = :p");
        p.append({QStringLiteral("p"), parcela.trimmed()});
    }
    SQL_Consulta(sql + QStringLiteral(" ORDER BY r.vencto, r.codigo"), p, q);
}

// ---- remittance -----------------------------------------------------------------

QString PastaRemessa(int filial)
{
    tDaoFilial fil;
    fil.Carrega(filial);
    // the trade name names one folder: nothing in it may climb out of "boleto"
    QString nome = fil.GetFantasia().trimmed();
    for (QChar &c : nome)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 32) c = QLatin1Char('_');
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String("..")) nome = QStringLiteral("filial") + QString::number(filial);
    return ComBarra(Pastas().programa) + QStringLiteral("boleto/") + nome + QStringLiteral("/");
}

QString NomeArquivoRemessa(int numero) { return QStringLiteral("cb%1.REM").arg(numero, 6, 10, QLatin1Char('0')); }

int ProximaRemessa()
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT MAX(remessa) AS n FROM recbo"), &q);
    return q.FieldByName(QStringLiteral("n")).AsInteger() + 1;
}

void ConfereRemessa(bool filtroBanco, bool multiAnalise)
{
    if (!filtroBanco) MsgAlertaAborta(QStringLiteral("Para gerar a remessa é obrigatório filtrar a consulta pelo Banco."));
    if (multiAnalise)
        MsgAlertaAborta(QStringLiteral("Não é permitido gerar remessa de boletos em Multi-Análises.\nDesabilite para prosseguir."));
}

bool PreencheTituloRemessa(TBolTitulo &t, int conta, const QString &nossoNumero, int filial)
{
    TQuery q;
    SQL_Consulta(QStringLiteral(
                     "SELECT b.nossonum, r.codigo, r.docto, r.valor, r.emissao, r.vencto, r.codfil, c.nome, c.cpfcgc, c.endereco, "
                     "c.numero, c.complem, c.bairro, c.cep, m.nome AS cidade, m.uf, k.nbanco, k.agencia, k.dvagencia, k.conta, "
                     "k.dvconta, k.infoaux, k.codtransmissao, k.diasbaixa, k.cedente, k.carteira, k.variacao, k.instrucao "
                     "FROM recbo b JOIN receber r ON r.codigo = b.codrec JOIN chpagb k ON k.codigo = b.banco "
                     "LEFT JOIN cliente c ON c.codigo = r.resp LEFT JOIN cidades m ON m.codigo = c.municipio "
                     "WHERE b.nossonum = :n AND b.banco = :b AND r.codfil = :f"),
                 {{QStringLiteral("n"), nossoNumero.trimmed()}, {QStringLiteral("b"), conta}, {QStringLiteral("f"), filial}}, &q);
    if (q.IsEmpty()) return false;
    auto s = [&](const char *n) { return q.FieldByName(QString::fromLatin1(n)).AsString().trimmed(); };
    tDaoFilial fil;
    fil.Carrega(q.FieldByName(QStringLiteral("codfil")).AsInteger());
    const QString nbanco = s("nbanco");

    t.LayoutNN = lnC7_N10;
    TBolContaBancaria &cb = t.Cedente.ContaBancaria;
    cb.Banco.DefinirCodigo(nbanco);
    cb.CodigoAgencia = tUtil::SoNumeros(s("agencia"));
    cb.DigitoAgencia = tUtil::SoNumeros(s("dvagencia"));
    cb.NumeroConta = tUtil::SoNumeros(s("conta"));
    cb.DigitoConta = tUtil::SoNumeros(s("dvconta"));
    cb.Convenio = tUtil::SoNumeros(s("infoaux"));
    cb.NomeCliente = fil.GetNome();
    t.Referencia = s("codtransmissao");
    t.DataProcessamento = QDate::currentDate();
    const QDate vencto = q.FieldByName(QStringLiteral("vencto")).AsDate();
    if (nbanco == QLatin1String("104")) t.DataBaixa = vencto.addDays(q.FieldByName(QStringLiteral("diasbaixa")).AsInteger());
    const QString cedente = s("cedente");
    if (s("conta") != cedente && nbanco != QLatin1String("001")) {
        t.Cedente.CodigoCedente = cedente;
        t.Cedente.DigitoCodigoCedente.clear();
    } else {
        t.Cedente.CodigoCedente = cb.NumeroConta;
        t.Cedente.DigitoCodigoCedente = cb.DigitoConta;
    }
    if (nbanco == QLatin1String("756")) t.Cedente.DigitoCodigoCedente = cedente.right(1);
    t.Carteira = s("carteira");
    t.VariacaoCarteira = s("variacao");
    t.Cedente.Nome = fil.GetNome();
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = tUtil::SoNumeros(fil.GetCNPJ());

    const QString cpf = tUtil::SoNumeros(s("cpfcgc"));
    t.Sacado.Nome = s("nome");
    t.Sacado.TipoInscricao = cpf.size() == 11 ? tiPessoaFisica : tiPessoaJuridica;
    t.Sacado.NumeroCPFCGC = cpf;
    QString rua = s("endereco");
    const int numero = q.FieldByName(QStringLiteral("numero")).AsInteger();
    if (numero > 0) rua += QStringLiteral(", ") + QString::number(numero);
    if (!s("complem").isEmpty()) rua += QStringLiteral(" ") + s("complem");
    t.Sacado.Endereco.Rua = rua;
    t.Sacado.Endereco.Bairro = s("bairro");
    t.Sacado.Endereco.CEP = tUtil::SoNumeros(s("cep")).left(8);
    t.Sacado.Endereco.Cidade = s("cidade");
    t.Sacado.Endereco.Estado = s("uf").left(2);

    t.TipoOcorrencia = toRemessaRegistrar;
    t.EspecieDocumento = edDuplicataMercantil;
    t.NossoNumero = s("nossonum");
    t.SeuNumero = QString::number(q.FieldByName(QStringLiteral("codigo")).AsInteger());
    t.NumeroDocumento = s("docto");
    const Currency valor = q.FieldByName(QStringLiteral("valor")).AsCurrency();
    t.ValorDocumento = bol(valor);
    t.DataDocumento = q.FieldByName(QStringLiteral("emissao")).AsDate();
    t.DataVencimento = vencto;
    EncargosBoleto(t, nbanco, valor);
    // bank 756 takes the daily interest as its percentage, like the fine
    if (nbanco == QLatin1String("756")) t.ValorMoraJuros = bol(tConfig::RECJUROS());
    const QString instrucao = s("instrucao");
    t.Instrucoes = instrucao.isEmpty() ? QStringList() : instrucao.split(QRegularExpression(QStringLiteral("\r?\n")));
    return true;
}

tRemessaGerada GerarRemessaBoletos(int conta, const QStringList &nossosNumeros, int filial)
{
    tRemessaGerada r;
    TransacaoSql tr;
    // two workstations writing at once would take the same number
    const QString trava = Dados().dialeto().travaExclusiva(kTravaRemessa);
    if (!trava.isEmpty()) SQL_Consulta(trava);
    r.numero = ProximaRemessa();
    TQuery k;
    SQL_Consulta(QStringLiteral("SELECT nbanco, cnab FROM chpagb WHERE codigo = :c"), {{QStringLiteral("c"), conta}}, &k);
    if (k.IsEmpty()) MsgAlertaAborta(QStringLiteral("Conta bancária %1 não cadastrada.").arg(conta));
    const QString nbanco = k.FieldByName(QStringLiteral("nbanco")).AsString().trimmed();
    const QString cnab = tUtil::SoNumeros(k.FieldByName(QStringLiteral("cnab")).AsString());

    TBolRemessa remessa;
    const QDate hoje = QDate::currentDate();
    for (const QString &n : nossosNumeros) {
        const ParametrosSql chave{{QStringLiteral("n"), n.trimmed()}, {QStringLiteral("b"), conta}};
        TQuery livre;
        SQL_Consulta(QStringLiteral("SELECT COUNT(*) AS n FROM recbo WHERE nossonum = :n AND banco = :b AND remessa IS NULL "
                                    "AND posicao <> 'C'"),
                     chave, &livre);
        if (livre.FieldByName(QStringLiteral("n")).AsInteger() == 0) continue;
        TBolTitulo t;
        if (!PreencheTituloRemessa(t, conta, n, filial)) continue;
        remessa.Titulos.IncluirCopia(t);
        SQL_Executa(QStringLiteral("UPDATE recbo SET remessa = :r, dtremessa = :d WHERE nossonum = :n AND banco = :b "
                                   "AND remessa IS NULL AND posicao <> 'C'"),
                    {{QStringLiteral("r"), r.numero}, {QStringLiteral("d"), QDateTime(hoje, QTime(0, 0))},
                     {QStringLiteral("n"), n.trimmed()}, {QStringLiteral("b"), conta}});
    }
    r.titulos = remessa.Titulos.Count();
    if (r.titulos == 0) return r;

    remessa.DataArquivo = QDateTime::currentDateTime();
    remessa.LayoutArquivo = nbanco == QLatin1String("756") && cnab == QLatin1String("240") ? laCNAB240 : laCNAB400;
    remessa.NumeroArquivo = r.numero;
    remessa.TipoMovimento = tmRemessa;
    const QString pasta = PastaRemessa(filial);
    QDir().mkpath(pasta);
    const QString final = pasta + NomeArquivoRemessa(r.numero);
    const QString provisorio = final + QStringLiteral(".tmp");
    remessa.NomeArquivo = provisorio;
    bool escrito = false;
    try {
        escrito = remessa.GerarRemessa();
    } catch (const EBolErro &e) {
        QFile::remove(provisorio);
        MsgAlertaAborta(e.Mensagem());
    }
    if (!escrito) {
        QFile::remove(provisorio);
        MsgAlertaAborta(QStringLiteral("Arquivo não foi gerado."));
    }
    QFile::remove(final);   // a withdrawn remittance's number is taken again
    if (!QFile::rename(provisorio, final)) {
        QFile::remove(provisorio);
        MsgAlertaAborta(QStringLiteral("Não foi possível gravar o arquivo ") + final + QStringLiteral("."));
    }
    try {
        tr.Confirma();
    } catch (...) {
        QFile::remove(final);
        throw;
    }
    r.arquivo = final;
    return r;
}

QString TextoCancelaRemessa(int remessa)
{
    return QStringLiteral("A REMESSA No.") + QString::number(remessa) + QStringLiteral(" SERÁ CANCELADA. ESTA OPERAÇÃO É IRREVERSÍVEL.");
}

int CancelarRemessa(int remessa, int conta)
{
    if (remessa <= 0) MsgAlertaAborta(QStringLiteral("Não há registro de remessa enviada para este boleto."));
    TransacaoSql t;
    const int n = SQL_Executa(QStringLiteral("UPDATE recbo SET remessa = NULL, dtremessa = NULL WHERE remessa = :r AND banco = :b"),
                              {{QStringLiteral("r"), remessa}, {QStringLiteral("b"), conta}});
    t.Confirma();
    return n;
}

namespace {
LiberacaoSupervisorFinanc &liberacao()
{
    static LiberacaoSupervisorFinanc f;
    return f;
}
}  // namespace

void SetLiberacaoSupervisorFinanc(LiberacaoSupervisorFinanc f) { liberacao() = std::move(f); }

bool RetirarRemessa(int remessa, int conta)
{
    if (remessa <= 0) MsgAlertaAborta(QStringLiteral("Não há registro de remessa enviada para este boleto."));
    const QString texto = TextoCancelaRemessa(remessa);
    if (!liberacao() || liberacao()(texto) <= 0) return false;
    if (!MsgPergunta(texto)) return false;
    CancelarRemessa(remessa, conta);
    return true;
}

// ---- return -----------------------------------------------------------------------

int LocalizarBoleto(const QString &nossoNumero, const QString &conta, const QString &carteira, const QString &banco,
                    qint64 valorCentavos)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT b.codrec, k.conta, k.carteira, r.valor FROM recbo b JOIN receber r ON r.codigo = b.codrec "
                                "LEFT JOIN chpagb k ON k.codigo = b.banco WHERE b.posicao = 'A' AND b.nossonum = :n "
                                "AND r.posicao = 'AB' ORDER BY b.codrec"),
                 {{QStringLiteral("n"), nossoNumero.trimmed()}}, &q);
    struct Achado { int codrec; QString conta, carteira; };
    QList<Achado> achados;
    for (q.First(); !q.Eof(); q.Next()) {
        if (valorCentavos >= 0) {
            const Currency v = q.FieldByName(QStringLiteral("valor")).AsCurrency();
            const Currency alvo = Currency::fromRaw(valorCentavos * 100);
            if ((v - alvo).abs() > Currency::fromRaw(1000)) continue;
        }
        achados.append({q.FieldByName(QStringLiteral("codrec")).AsInteger(), q.FieldByName(QStringLiteral("conta")).AsString(),
                        q.FieldByName(QStringLiteral("carteira")).AsString()});
    }
    if (achados.size() > 1) {
        const QString c = semZeros(conta);
        const bool comCarteira = !tUtil::SoNumeros(carteira).isEmpty() && banco.trimmed() != QLatin1String("104");
        QList<Achado> daConta;
        for (const Achado &a : achados) {
            if (!semZeros(a.conta).startsWith(c)) continue;
            if (comCarteira && semZeros(a.carteira) != semZeros(carteira)) continue;
            daConta.append(a);
        }
        achados = daConta;
    }
    return achados.isEmpty() ? 0 : achados.first().codrec;
}

namespace {

struct tTituloRetorno
{
    QString seuNumero, nossoNumero, carteira, ocorrencia, banco, conta;
    Currency valorDocumento, valorRecebido, juros, desconto;
    QDate data;
    // .BBT
    qint64 valorCentavos = -1;
    Currency descAcres;
    bool bbt = false;
};

// The receivable a title's "seu número" names, when that receivable has a
// slip on the file's account (and with the title's nosso número, when
// given): a number the bank merely echoes is not taken on trust.
bool seuNumeroConfere(int receber, const tTituloRetorno &t)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT b.nossonum, k.nbanco, k.conta FROM recbo b JOIN chpagb k ON k.codigo = b.banco "
                                "WHERE b.codrec = :c"),
                 {{QStringLiteral("c"), receber}}, &q);
    const QString conta = semZeros(t.conta), nosso = semZeros(t.nossoNumero);
    for (q.First(); !q.Eof(); q.Next()) {
        const QString nb = q.FieldByName(QStringLiteral("nbanco")).AsString().trimmed();
        if (!t.banco.isEmpty() && nb.rightJustified(3, QLatin1Char('0')) != t.banco.rightJustified(3, QLatin1Char('0'))) continue;
        if (!conta.isEmpty() && !semZeros(q.FieldByName(QStringLiteral("conta")).AsString()).startsWith(conta) &&
            !conta.startsWith(semZeros(q.FieldByName(QStringLiteral("conta")).AsString())))
            continue;
        if (!nosso.isEmpty() && semZeros(q.FieldByName(QStringLiteral("nossonum")).AsString()) != nosso) continue;
        return true;
    }
    return false;
}

QString campoBBT(const QString &linha, int de, int tamanho) { return linha.mid(de - 1, tamanho); }

qint64 numeroBBT(const QString &linha, int numLinha, int de, int tamanho, const char *campo)
{
    const QString t = campoBBT(linha, de, tamanho).trimmed();
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (t.isEmpty() || !ok || v < 0 || tUtil::SoNumeros(t) != t)
        MsgAlertaAborta(QStringLiteral("Linha %1 do arquivo de retorno: %2 \"%3\" não é um número. Nenhum documento foi baixado.")
                            .arg(numLinha)
                            .arg(QString::fromUtf8(campo), t));
    return v;
}

QList<tTituloRetorno> leBBT(const QString &arquivo)
{
    QFile f(arquivo);
    if (!QFileInfo(arquivo).isFile()) MsgAlertaAborta(QStringLiteral("O arquivo %1 não foi localizado").arg(arquivo));
    if (!f.open(QIODevice::ReadOnly)) MsgAlertaAborta(QStringLiteral("Não foi possível ler o arquivo %1.").arg(arquivo));
    if (f.size() > 64 * 1024 * 1024) MsgAlertaAborta(QStringLiteral("O arquivo %1 é grande demais para um retorno.").arg(arquivo));
    QStringDecoder dec(QStringDecoder::Latin1);
    const QStringList linhas = QString(dec(f.readAll())).split(QRegularExpression(QStringLiteral("\r?\n")));
    QList<tTituloRetorno> r;
    for (int i = 0; i < linhas.size(); ++i) {
        const QString &l = linhas.at(i);
        if (l.trimmed().isEmpty()) continue;
        if (l.size() < 185)
            MsgAlertaAborta(QStringLiteral("Linha %1 do arquivo de retorno tem %2 posições, e não ao menos 185. "
                                           "Nenhum documento foi baixado.")
                                .arg(i + 1)
                                .arg(l.size()));
        tTituloRetorno t;
        t.bbt = true;
        t.conta = QString::number(numeroBBT(l, i + 1, 7, 12, "a conta"));
        numeroBBT(l, i + 1, 42, 5, "o nosso número");
        QString nosso = campoBBT(l, 42, 5).trimmed();
        while (nosso.size() > 1 && nosso.startsWith(QLatin1Char('0'))) nosso.remove(0, 1);
        t.nossoNumero = nosso;
        const int dia = int(numeroBBT(l, i + 1, 107, 2, "o dia do pagamento"));
        const int mes = int(numeroBBT(l, i + 1, 109, 2, "o mês do pagamento"));
        const int ano = int(numeroBBT(l, i + 1, 111, 4, "o ano do pagamento"));
        t.data = QDate(ano, mes, dia);
        if (!t.data.isValid())
            MsgAlertaAborta(QStringLiteral("Linha %1 do arquivo de retorno: a data de pagamento %2 não é uma data. "
                                           "Nenhum documento foi baixado.")
                                .arg(i + 1)
                                .arg(campoBBT(l, 107, 8)));
        t.valorCentavos = numeroBBT(l, i + 1, 121, 13, "o valor do boleto");
        const Currency segundo = Currency::fromRaw(numeroBBT(l, i + 1, 152, 10, "o valor na posição 152") * 100);
        const Currency pago = Currency::fromRaw(numeroBBT(l, i + 1, 176, 10, "o valor pago") * 100);
        t.descAcres = pago - segundo;
        r.append(t);
    }
    return r;
}

QList<tTituloRetorno> leRET(const QString &arquivo, bool &desconto)
{
    TBolRemessa rem;
    rem.TipoMovimento = tmRetorno;
    rem.NomeArquivo = arquivo;
    try {
        if (!rem.LerRetorno()) rem.Titulos.Clear();
    } catch (const EBolErro &e) {
        MsgAlertaAborta(e.Mensagem());
    }
    desconto = rem.TipoRetorno.trimmed() == QLatin1String("02RETORNO04EMPRESTIMO");
    QList<tTituloRetorno> r;
    for (int i = 0; i < rem.Titulos.Count(); ++i) {
        const TBolTitulo &b = rem.Titulos.GetTitulo(i);
        tTituloRetorno t;
        t.seuNumero = b.SeuNumero.trimmed();
        t.nossoNumero = b.NossoNumero.trimmed();
        t.carteira = b.Carteira.trimmed();
        t.ocorrencia = b.OcorrenciaOriginal.trimmed();
        t.banco = b.Cedente.ContaBancaria.Banco.Codigo();
        t.conta = b.Cedente.ContaBancaria.NumeroConta.trimmed();
        t.valorDocumento = deBol(b.ValorDocumento);
        t.valorRecebido = deBol(b.ValorRecebido);
        t.juros = deBol(b.ValorMoraJuros);
        t.desconto = deBol(b.ValorDesconto);
        t.data = b.DataOcorrencia;
        r.append(t);
    }
    return r;
}

QString linhaDiferenca(const tFinanc &d, const QString &rotulo, Currency v, Currency doDocumento)
{
    return QStringLiteral("Cliente: ") + QString::number(d.Pessoa.codigo) + QStringLiteral(" - Documento: ") + d.Docto.trimmed() +
           QStringLiteral("/") + d.Parcela.trimmed() + QStringLiteral(" - ") + rotulo + QStringLiteral(": R$") + CurrToStr2(v) +
           QStringLiteral(" - ") + QStringLiteral("Valor do Documento: R$") + CurrToStr2(doDocumento) +
           QStringLiteral(" - Vencimento: ") + data(d.Vencto) + QStringLiteral("\r\n");
}

void gravaLista(const QString &nome, const QString &titulo, const QString &texto)
{
    const QString arquivo = ComBarra(Pastas().programa) + nome;
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        MsgAlerta(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral("."));
        return;
    }
    QStringEncoder enc(QStringEncoder::Latin1);
    f.write(enc(titulo + QStringLiteral("\r\n") + texto));
    f.close();
    if (abreLista()) abreLista()(arquivo);
    else est_AbreArquivoTexto(arquivo);
}

}  // namespace

bool ProcessarRetornoBoleto(const QString &arquivo, int usuario, int filial, tRetornoProcessado *resultado)
{
    tRetornoProcessado res;
    const QString ext = arquivo.right(4).toUpper();
    QList<tTituloRetorno> titulos;
    if (ext == QLatin1String(".RET")) {
        titulos = leRET(arquivo, res.desconto);
        if (titulos.isEmpty()) MsgAlertaAborta(QStringLiteral("Registro não encontrado!"));
        if (!MsgPergunta(QStringLiteral("Confirma baixa dos documentos?\nRegistros:  ") + QString::number(titulos.size())))
            return false;
    } else if (ext == QLatin1String(".BBT")) {
        titulos = leBBT(arquivo);
        if (!MsgPergunta(QStringLiteral("Confirma baixa dos documentos?"))) return false;
    } else {
        MsgAlertaAborta(QStringLiteral("O arquivo de retorno deve ter a extensão .RET ou .BBT."));
    }
    MsgStatus(QStringLiteral("Aguarde, efetuando a baixa..."));

    tCtrlFinanc e;
    e.Limpa();
    e.SetUsuario(usuario);
    e.SetFilial(filial);
    e.SetReceber(true);
    QDate dataQuitacao;
    QList<int> fechar;
    bool achou06 = false;
    const bool quitaDiferente = !tConfig::Liga(QStringLiteral("QuitacaoBoletoRetorno"));

    TransacaoSql tr;
    for (const tTituloRetorno &t : titulos) {
        int receber = 0;
        if (t.bbt) {
            receber = LocalizarBoleto(t.nossoNumero, t.conta, QString(), QString(), t.valorCentavos);
        } else {
            bool ok = false;
            const int seu = t.seuNumero.toInt(&ok);
            if (!t.seuNumero.isEmpty() && ok && seu > 0 && seuNumeroConfere(seu, t)) {
                receber = seu;
            } else {
                QString nosso = t.nossoNumero;
                if (t.banco == QLatin1String("104")) nosso = semZeros(nosso);
                receber = LocalizarBoleto(nosso, t.conta, t.carteira, t.banco);
            }
        }
        if (receber < 1) continue;
        // a title the file repeats is settled once
        bool repetido = false;
        for (const auto &d : e.Doctos) repetido = repetido || d->Codigo == receber;
        if (repetido) continue;
        if (!t.bbt) {
            if (res.desconto && t.carteira.toUpper() == QLatin1String("R") && t.ocorrencia == QLatin1String("48")) {
                SQL_Executa(QStringLiteral("UPDATE receber SET valordesc = :v, dtdesconto = :d WHERE codigo = :c"),
                            {{QStringLiteral("v"), QVariant::fromValue(t.valorDocumento)},
                             {QStringLiteral("d"), QDateTime::currentDateTime()}, {QStringLiteral("c"), receber}});
                continue;
            }
            // a normal file and a discount file alike settle only liquidations
            if (t.ocorrencia != QLatin1String("06")) continue;
            achou06 = true;
        }
        const int i = e.AdicionaDocto();
        tFinanc &d = e.Docto(i);
        if (!d.Carrega(receber)) {
            e.Doctos.pop_back();
            continue;
        }
        d.DescAcres = t.bbt ? t.descAcres : t.juros - t.desconto;
        d.DtQuitado = t.data;
        dataQuitacao = t.data;
        const bool aberto = d.Posicao.trimmed() == QLatin1String("AB");
        if (t.bbt) {
            if (!aberto) {
                e.Doctos.pop_back();
                continue;
            }
            e.Seleciona(d.Codigo, true);
            fechar.append(d.Codigo);
            continue;
        }
        if (!aberto || t.valorRecebido.isZero()) {
            e.Doctos.pop_back();
            continue;
        }
        e.Seleciona(d.Codigo, true);
        if (t.valorRecebido != d.ValorAb) {
            res.diferencas2 += linhaDiferenca(d, QStringLiteral("Valor Recebido"), t.valorRecebido, d.ValorAb);
            if (!quitaDiferente) {
                e.Doctos.pop_back();
                continue;
            }
            fechar.append(d.Codigo);
        } else if (t.valorDocumento != d.Valor) {
            res.diferencas1 += linhaDiferenca(d, QStringLiteral("Valor Boleto"), t.valorDocumento, d.Valor);
            e.Doctos.pop_back();
            continue;
        } else {
            fechar.append(d.Codigo);
        }
    }
    // totals again over what stayed selected
    e.Seleciona(-1, false);

    const bool liquida = !res.desconto || achou06;
    if (liquida && e.GetTotalGeral() > Currency()) {
        if (!dataQuitacao.isValid()) MsgAlertaAborta(QStringLiteral("Data de pagamento não informada no arquivo de retorno."));
        e.SetDataQuitacao(dataQuitacao);
        res.operacao = e.Quita(QStringLiteral("R"), QString(), e.GetTotalGeral(), Currency(), Currency());
        if (res.operacao > 0)
            for (int c : fechar)
                res.quitados += SQL_Executa(QStringLiteral("UPDATE recbo SET posicao = 'F', dtstatus = :d WHERE codrec = :c "
                                                           "AND posicao = 'A'"),
                                            {{QStringLiteral("d"), QDateTime::currentDateTime()}, {QStringLiteral("c"), c}});
    }
    tr.Confirma();
    MsgStatus();

    res.mensagem = res.desconto
                       ? QStringLiteral("Arquivo de Empréstimo/Desconto analisado com sucesso!\n\rAcesse \"Receber/Boletos/Boletos "
                                        "Descontados\" para visualizar os documentos que foram descontados e que ainda não foram "
                                        "liquidados!")
                       : QStringLiteral("Concluído.");
    MsgInformacao(res.mensagem);
    if (!res.diferencas1.isEmpty())
        gravaLista(QStringLiteral("boletoscomdif.txt"),
                   QStringLiteral("Lista de boletos com valor recebido diferente do valor do documento"), res.diferencas1);
    if (!res.diferencas2.isEmpty())
        gravaLista(QStringLiteral("boletoscomdif2.txt"), QStringLiteral("Lista de boletos com valor recebido diferente do documento."),
                   res.diferencas2);
    if (resultado) *resultado = res;
    return true;
}

void SetAbreListaRetorno(std::function<void(const QString &)> abre) { abreLista() = std::move(abre); }
void SetAbrePastaRemessa(std::function<void(const QString &)> abre) { abrePasta() = std::move(abre); }

void AbrePastaRemessa(const QString &pasta)
{
    if (abrePasta()) {
        abrePasta()(pasta);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(pasta));
}

// ---- bank accounts -----------------------------------------------------------------

QString ConfereContaBancaria(const QString &nbanco, int diasBaixa, const QString &cnabEscolhido)
{
    const int n = tUtil::SoNumeros(nbanco).toInt();
    if (n == 104 && (diasBaixa <= 14 || diasBaixa >= 100))
        MsgAlertaAborta(QStringLiteral("O número de dias para devolução deve ser entre 15 e 99!"));
    if (n == 756) return cnabEscolhido.trimmed() == QLatin1String("240") ? QStringLiteral("240") : QStringLiteral("400");
    return QStringLiteral("400");
}

QString TextoBancosDisponiveis()
{
    static const char *const bancos[] = {"001 - Banco do Brasil", "033 - Banco Santander (Brasil)", "104 - Caixa Econômica Federal",
                                         "237 - Banco Bradesco", "341 - Itaú Unibanco", "356 - Banco Real",
                                         "409 - UNIBANCO - União de Bancos Brasileiros", "748 - Banco Cooperativo Sicredi",
                                         "756 - SICOOB"};
    QString t = QStringLiteral("Segue os Códigos de Bancos Disponíveis:\n");
    for (const char *b : bancos) t += QStringLiteral("\n     ") + QString::fromUtf8(b);
    return t;
}
