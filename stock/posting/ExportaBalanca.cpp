/*
 * Writes the products sold by scale into the fixed-width text files of three scale models.
 * ExportaBalanca finds the configured paths, checks the folders, loads the items with the price in
 * force, builds one line per item in the model's layout and only then writes. A number that does
 * not fit its field ends the export through Aviso while the lines are still being built, so the
 * previous files stay as they were. SqlListaItensBalanca is separate and only builds the statement
 * for a list of these products.
 */
#include "stock/posting/ExportaBalanca.h"

#include "frame/config/Config.h"
#include "bank_slips/BolTexto.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

[[noreturn]] void naoCabe(const ItemBalanca &i, const char *campo)
{
    // The name and field go in together in one arg call, so a product name that contains "%3" is
    // not taken for a marker. The [[noreturn]] holds because Aviso does not return.
    Aviso(QStringLiteral("O produto %1 - %2 tem valor maior que o campo %3 do arquivo da balança.")
              .arg(i.produto)
              .arg(i.nome, QString::fromUtf8(campo)));
}

// A non-negative number right-aligned with leading zeros in `largura`.
QString numero(qint64 valor, int largura, const ItemBalanca &i, const char *campo)
{
    const QString t = QString::number(valor);
    // A number is refused rather than cut, since a shortened price or code would be a different
    // one: in width 6, 42 becomes 000042 and 1234567 stops the export. Names, in texto, may be
    // cut.
    if (valor < 0 || t.size() > largura)
        naoCabe(i, campo);
    return t.rightJustified(largura, u'0');
}

QString texto(const QString &t, int largura) { return t.left(largura).leftJustified(largura, u' '); }

// Rounding first makes the raw value a whole number of cents, so the integer division loses
// nothing: 12.349 becomes 12.35 and gives 1235.
qint64 centavos(Currency preco) { return preco.rounded(2).raw() / (Currency::Scale / 100); }

// The folder of a file, created (one level) when missing.
void verificaPasta(const QString &arquivo)
{
    const QString pasta = QFileInfo(arquivo).absolutePath();
    if (!QDir(pasta).exists())
        QDir().mkdir(pasta);
    // mkdir does not create missing parents, so the folder is looked for again instead of trusting
    // the call.
    if (!QDir(pasta).exists())
        Aviso(QStringLiteral("Caminho inválido para acesso ao arquivo: '%1'").arg(pasta));
}

// Writes the whole file under a temporary name and renames it over the old one.
void grava(const QString &arquivo, const QByteArray &dados)
{
    QSaveFile f(arquivo);
    // The old file is replaced only by commit, so a failed open or a short write leaves it whole.
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit())
        Aviso(QStringLiteral("Erro de entrada/saída ao gravar o arquivo '%1': %2").arg(arquivo, f.errorString()));
}

QByteArray linhas(const QStringList &l)
{
    QByteArray r;
    // Windows-1252 uses one byte per character, which keeps the columns in place; in UTF-8 an
    // accented letter would take two and shift the rest of the line.
    for (const QString &s : l)
        r += ParaWindows1252(s) + "\r\n";
    return r;
}

bool soDigitos(const QString &t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

}  // namespace

DestinoBalanca DestinoDaBalanca(int modelo)
{
    DestinoBalanca d;
    switch (modelo) {
    case BalancaToledo: d.itens = LeConfig(QStringLiteral("ArqBalancaToledo")); break;
    case BalancaFilizola:
        d.itens = LeConfig(QStringLiteral("ArqBalancaFilizola"));
        d.setor = LeConfig(QStringLiteral("ArqBalancaSetorFilizola")).trimmed();
        d.descricao = LeConfig(QStringLiteral("ArqBalancaSetorDescricaoFilizola"));
        break;
    case BalancaUrano: d.itens = LeConfig(QStringLiteral("ArqBalancaUrano")); break;
    default: Aviso(QStringLiteral("Modelo indisponível."));
    }
    d.itens = d.itens.trimmed();
    return d;
}

QString TextoDestinoBalanca(int modelo, const DestinoBalanca &d)
{
    if (modelo == BalancaFilizola)
        return d.itens + u';' + d.setor + QStringLiteral(" (") + d.descricao + u')';
    return d.itens;
}

QList<ItemBalanca> CarregaItensBalanca(bool tabelas, int plano, const QDateTime &agora)
{
    const auto coluna = [tabelas](const char *c) {
        const QString n = QString::fromLatin1(c);
        // The fallback works column by column: a product with no row in the price table, or with
        // an empty column there, takes that value from the register.
        return tabelas ? QStringLiteral("COALESCE(p.%1, e.%1) AS %1").arg(n) : QStringLiteral("e.") + n;
    };
    QString sql = QStringLiteral("SELECT e.codigo, e.nome, e.un, s.ean, e.balancaval, %1, %2, %3, %4 FROM %5 e "
                                 "INNER JOIN estcod s ON s.codigo = e.codigo AND s.ean NOT LIKE 'F%' "
                                 "AND LENGTH(s.ean) <= 6 ")
                      .arg(coluna("venda"), coluna("promocdt1"), coluna("promocdt2"), coluna("promocv"),
                           SQL_TabelaEstoque().trimmed());
    ParametrosSql p;
    if (tabelas) {
        sql += QStringLiteral("LEFT JOIN at_preco p ON p.codprod = e.codigo AND p.planove = :plano ");
        p.append({QStringLiteral("plano"), plano});
    }
    sql += QStringLiteral("WHERE e.situacao = 'A' AND e.balanca = '1' AND e.un IN ('KG', 'UN') ORDER BY e.nome, e.codigo, s.ean");
    TQuery q;
    SQL_Consulta(sql, p, &q);
    QList<ItemBalanca> r;
    for (; !q.Eof(); q.Next()) {
        const QString ean = q.FieldByName(QStringLiteral("ean")).AsString().trimmed();
        // The codes must be plain digits because toInt and numero follow: "000123" becomes 123 and
        // is padded back to 000123. A product with two short codes gives two items.
        if (ean.size() > 6 || !soDigitos(ean))
            continue;
        ItemBalanca i;
        i.produto = q.FieldByName(QStringLiteral("codigo")).AsInteger();
        i.nome = q.FieldByName(QStringLiteral("nome")).AsString().trimmed();
        i.peso = q.FieldByName(QStringLiteral("un")).AsString().trimmed() == QLatin1String("KG");
        i.codigo = ean.toInt();
        i.validade = q.FieldByName(QStringLiteral("balancaval")).AsInteger();
        // a missing start is the earliest day, a missing end ends it before today
        const QDateTime inicio = q.FieldByName(QStringLiteral("promocdt1")).AsDateTime();
        const QDateTime fim = q.FieldByName(QStringLiteral("promocdt2")).AsDateTime();
        // Both ends of the promotion are included, and the price then comes from promocv instead
        // of venda.
        const bool promocao = fim.isValid() && (!inicio.isValid() || agora >= inicio) && agora <= fim;
        i.preco = q.FieldByName(promocao ? QStringLiteral("promocv") : QStringLiteral("venda")).AsCurrency();
        r << i;
    }
    return r;
}

QString LinhaToledo(const ItemBalanca &i)
{
    // An item sold by weight with code 123, price 12.50 and validity 5 starts
    // 01040000123001250005. The name fills two fields of 25, its text past 50 characters is
    // dropped, and the line is 320 characters long.
    return QStringLiteral("0104") + (i.peso ? u'0' : u'1') + numero(i.codigo, 6, i, "Código")
           + numero(centavos(i.preco), 6, i, "Preço") + numero(i.validade, 3, i, "Validade") + texto(i.nome, 25)
           + texto(i.nome.mid(25), 25) + QString(250, u' ');
}

QString LinhaFilizola(const ItemBalanca &i)
{
    return numero(i.codigo, 6, i, "Código") + (i.peso ? u'P' : u'U') + texto(i.nome, 22)
           + numero(centavos(i.preco), 7, i, "Preço") + numero(i.validade, 3, i, "Validade");
}

QString LinhaSetorFilizola(const QString &descricao, const ItemBalanca &i)
{
    return texto(descricao, 12) + numero(i.codigo, 6, i, "Código") + QStringLiteral("0000000");
}

QString LinhaUrano(const ItemBalanca &i)
{
    // the scale reads a comma whatever the workstation's separator
    const qint64 c = centavos(i.preco);
    // Whole units and cents are written apart, so 12.50 becomes 000012,50. The weight flag below
    // is 1 for KG, the reverse of LinhaToledo.
    const QString preco = numero(c / 100, 6, i, "Preço") + u','
                          + QString::number(qAbs(c % 100)).rightJustified(2, u'0');
    return numero(i.codigo, 6, i, "Código") + u' ' + (i.peso ? u'1' : u'0') + texto(i.nome, 20) + preco
           + numero(i.validade, 5, i, "Validade") + QStringLiteral("D00000");
}

int ExportaBalanca(int modelo, int plano, const QDateTime &agora)
{
    const DestinoBalanca d = DestinoDaBalanca(modelo);
    if (d.itens.isEmpty())
        Aviso(QStringLiteral("Modelo de balança não configurado."));
    const bool tabelas = tConfig::AtTabPreco();
    if (tabelas && plano <= 0)
        Aviso(QStringLiteral("Favor informar o campo \"Tabela de Preço\"."));
    verificaPasta(d.itens);
    const bool comSetor = modelo == BalancaFilizola && !d.setor.isEmpty();
    if (comSetor)
        verificaPasta(d.setor);

    // Settings, price table and folders are checked before this query, so a bad setup stops the
    // export before any item is read.
    const QList<ItemBalanca> itens = CarregaItensBalanca(tabelas, plano, agora);
    QStringList principal, setor;
    MsgStatusEscopo fecha;
    for (qsizetype n = 0; n < itens.size(); ++n) {
        MsgStatus(QStringLiteral("Aguarde, processando..."), int((n + 1) * 100 / itens.size()));
        const ItemBalanca &i = itens[n];
        switch (modelo) {
        case BalancaToledo: principal << LinhaToledo(i); break;
        case BalancaFilizola:
            principal << LinhaFilizola(i);
            // With a sector file configured but no description, no sector lines are made and the
            // file is still written, empty.
            if (comSetor && !d.descricao.isEmpty())
                setor << LinhaSetorFilizola(d.descricao, i);
            break;
        default: principal << LinhaUrano(i); break;
        }
    }

    grava(d.itens, linhas(principal));
    if (comSetor)
        grava(d.setor, linhas(setor));
    // This empty file goes beside the item file and is written last, so it appears only after the
    // items were saved.
    if (modelo == BalancaToledo)
        grava(QFileInfo(d.itens).absoluteDir().filePath(QStringLiteral("ARQSOK.TXT")), QByteArray());
    return int(itens.size());
}

QString SqlListaItensBalanca(bool porNome, int filtro, int codigo, ParametrosSql &p)
{
    QString sql = QStringLiteral("SELECT e.codigo, c.ean, e.nome, e.un, e.venda FROM %1 e "
                                 "INNER JOIN estcod c ON c.codigo = e.codigo AND c.ean NOT LIKE 'F%' "
                                 "LEFT JOIN subgrupo s ON s.codigo = e.subgrupo WHERE e.balanca = '1' AND e.situacao = 'A'")
                      .arg(SQL_TabelaEstoque());
    // Any other filtro leaves the text without :cod, so codigo is neither bound nor used. Products
    // with no subgroup are listed only in that case.
    if (filtro == 1 || filtro == 2) {
        sql += filtro == 1 ? QStringLiteral(" AND s.grupo = :cod") : QStringLiteral(" AND s.codigo = :cod");
        p.append({QStringLiteral("cod"), codigo});
    }
    sql += porNome ? QStringLiteral(" ORDER BY e.nome, e.codigo") : QStringLiteral(" ORDER BY c.ean, e.nome, e.codigo");
    return sql;
}
