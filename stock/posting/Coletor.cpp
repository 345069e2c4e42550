/*
 * Reads a data-collector file line by line, splits each line into a code and a quantity, looks the
 * code up as a product and appends the match to one list shared by the program. Codes with no
 * match go to a text file, which is shown after the last line so that the user decides whether to
 * go on without them. A quantity that cannot be used stops the import at its line. Callers read
 * the shared list after est_ImportaColetor returns, and the next import empties it.
 */
#include "stock/posting/Coletor.h"

#include "stock/posting/Lotes.h"
#include "stock/posting/Pesquisa.h"

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/StoredProc.h"
#include "frame/messages/Mensagens.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QUrl>

namespace {

// Empty until SetAbreArquivoTexto installs a function; once set, it replaces both the configured
// editor and the desktop viewer.
std::function<void(const QString &)> g_abre;

// The largest count a sheet line holds (ibalanco.apurado, numeric(12,3)).
const Currency kMaiorContagem = Currency::fromRaw(9999999999990LL);   // 999.999.999,999

// A count of the file: a number, not negative, that the sheet can hold.
Currency quantidade(const QString &texto, int linha)
{
    const QString t = texto.trimmed();
    // A missing quantity gives 0 here, which est_ImportaColetor then turns into 1.
    if (t.isEmpty()) return Currency(0);
    bool ok = false;
    const Currency q = StrToCurr2(t, &ok);
    const auto recusa = [&](const QString &motivo) {
        MsgAlertaAborta(QStringLiteral("%1 na linha %2 do arquivo do coletor: '%3'.").arg(motivo).arg(linha).arg(t));
    };
    // Text that did not convert is first tested for being too large, so that such a number gets
    // the limit message and not the one for invalid text. No return follows a refusal: the checks
    // rely on MsgAlertaAborta not coming back.
    if (!ok && ForaDoLimite(t)) recusa(QStringLiteral("Quantidade acima do limite"));
    if (!ok) recusa(QStringLiteral("Quantidade inválida"));
    if (q < Currency()) recusa(QStringLiteral("Quantidade negativa"));
    if (q > kMaiorContagem) recusa(QStringLiteral("Quantidade acima do limite"));
    return q;
}

// The table name becomes part of the SQL text, so pass fixed names; the code is bound as a
// parameter.
bool existe(const char *tabela, int codigo)
{
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT codigo FROM %1 WHERE codigo = :c").arg(QLatin1String(tabela)));
    q.Param(QStringLiteral("c"), codigo);
    q.Open();
    return !q.IsEmpty();
}

} // namespace

QList<tEst_ItensColetor> &itensColetor()
{
    static QList<tEst_ItensColetor> l;
    return l;
}

QString est_ArquivoItensNaoEncontrados() { return QDir(DiretorioAplicacao()).filePath(QStringLiteral("ItensNaoEncontrado.txt")); }

void SetAbreArquivoTexto(std::function<void(const QString &)> abre) { g_abre = std::move(abre); }

void est_AbreArquivoTexto(const QString &caminho)
{
    if (g_abre) {
        g_abre(caminho);
        return;
    }
    // The setting is split like a command line, respecting quotes: "editor -r" gives the program
    // "editor" and the argument "-r", with the path added last. An empty setting or a program that
    // does not start falls through to the desktop viewer.
    QStringList partes = QProcess::splitCommand(LeConfig(QStringLiteral("EDITORTEXTO")).trimmed());
    if (!partes.isEmpty()) {
        const QString programa = partes.takeFirst();
        if (QProcess::startDetached(programa, partes << caminho)) return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
}

void est_RegistraItemNaoEncontrado(const QString &codigo)
{
    QFile f(est_ArquivoItensNaoEncontrados());
    // Must be read before the open below, because opening for append creates the file and the
    // heading would then be left out.
    const bool novo = !f.exists();
    QStringEncoder enc(QStringEncoder::Latin1);
    QByteArray bytes;
    if (novo) bytes += enc(QStringLiteral("Registro de Itens não encontrado para o Balanço:\r\n"));
    bytes += enc(codigo.trimmed() + QStringLiteral("\r\n"));
    // a code that cannot be listed stops the import: otherwise it would be
    // dropped without the question that lets the user decide
    if (!f.open(QIODevice::Append) || f.write(bytes) != bytes.size() || !f.flush())
        MsgAlertaAborta(QStringLiteral("Não foi possível gravar o arquivo ") + est_ArquivoItensNaoEncontrados() + u'.');
}

bool est_ImportaColetor(const QString &arquivo, const QString &separador)
{
    itensColetor().clear();
    // The test for this file after the loop depends on the removal here: the file must exist then
    // because this run missed a code, not because an earlier one did.
    QFile::remove(est_ArquivoItensNaoEncontrados());
    QFile f(arquivo);
    if (!QFileInfo::exists(arquivo) || !f.open(QIODevice::ReadOnly))
        MsgAlertaAborta(QStringLiteral("Arquivo do coletor não encontrado: '%1'.").arg(arquivo));
    MsgStatus(QStringLiteral("Aguarde..."), 0);
    QStringDecoder dec(QStringDecoder::Latin1);
    const bool pontoVirgula = separador == QLatin1String(";");
    int numero = 0;
    try {
        while (!f.atEnd()) {
            QString linha = dec(f.readLine());
            // Blank lines are counted too, so the number in a message matches the line in a text
            // editor.
            ++numero;
            while (linha.endsWith(QLatin1Char('\n')) || linha.endsWith(QLatin1Char('\r'))) linha.chop(1);
            if (linha.trimmed().isEmpty()) continue;
            QString codigo;
            Currency qt;
            if (pontoVirgula) {
                const QStringList campos = linha.split(QLatin1Char(';'));
                // A leading ";" moves the code to the second field, but the quantity stays in the
                // third: "789;x;3;" and ";789;3;" both give code 789 and quantity 3. With fewer
                // than three fields the quantity is empty and ends up as 1.
                codigo = (linha.startsWith(QLatin1Char(';')) ? campos.value(1) : campos.value(0)).trimmed();
                // the quantity field must end in ";"
                QString q = campos.size() > 3 ? campos.value(2).trimmed() : QString();
                // a quantity with no ";" after it is no number
                if (campos.size() == 3 && !campos.value(2).trimmed().isEmpty())
                    MsgAlertaAborta(QStringLiteral("Quantidade inválida na linha %1 do arquivo do coletor: '%2'.")
                                        .arg(numero)
                                        .arg(campos.value(2).trimmed()));
                const int ponto = int(q.indexOf(QLatin1Char('.')));
                // The first point becomes a decimal comma before conversion: "2.5" is read as
                // "2,5".
                if (ponto >= 0) q[ponto] = QLatin1Char(',');
                qt = quantidade(q, numero);
            } else if (!separador.isEmpty() && linha.contains(separador)) {
                // The cut is at the first separator, so with "," the line "789,2,5" gives code 789
                // and quantity "2,5".
                const int p = int(linha.indexOf(separador));
                codigo = linha.left(p).trimmed();
                qt = quantidade(linha.mid(p + separador.size()), numero);
            } else {
                // Fixed columns, 13 for the code and 6 for the quantity, also serve a line that
                // lacks the separator asked for.
                codigo = linha.left(13).trimmed();
                qt = quantidade(linha.mid(13, 6), numero);
            }
            if (qt.isZero()) qt = Currency(1);
            // Kept because the code may be replaced below; the item and the not-found list must
            // show what was read.
            const QString lido = codigo;

            bool achou = !codigo.isEmpty();
            if (achou && tConfig::Est_GradeCor() && codigo.size() > 6) {
                est_LeCodBarGradeCor(codigo);
                const tEst_CodbarGradeCor &g = codBarGradeCor();
                if (!g.codBar.isEmpty()) {
                    // A code recognised as carrying size and colour is replaced by its product
                    // code, and counts as found while both its colour and its size are registered.
                    codigo = QString::number(g.codigo);
                    achou = existe("cor", g.cor) && existe("grade", g.grade);
                }
            }
            if (achou) {
                // Seven or more characters are looked up as a barcode, fewer as the numeric
                // product code: "12345" becomes 12345, while "AB12" fails the conversion and is
                // not found.
                if (codigo.size() >= 7) {
                    achou = est_PegaProduto(codigo, 0, false);
                } else {
                    bool ok = false;
                    const int c = codigo.toInt(&ok);
                    achou = ok && est_PegaProduto(QString(), c, false);
                }
            }
            if (!achou) {
                est_RegistraItemNaoEncontrado(lido);
                continue;
            }
            // The product found by est_PegaProduto is read from this shared dataset, so copy its
            // fields before another lookup.
            TDataSet &r = Dados().StoredProc().DataSet();
            r.First();
            tEst_ItensColetor item;
            item.codigo = r.FieldByName(QStringLiteral("CODIGO")).AsInteger();
            item.codBar = lido;
            item.nome = r.FieldByName(QStringLiteral("NOME")).AsString().trimmed();
            item.un = r.FieldByName(QStringLiteral("UN")).AsString().trimmed();
            item.quantidade = qt;
            // A code that appears on two lines gives two items; quantities are not added up here.
            itensColetor() << item;
        }
    } catch (...) {
        // Refusals inside the loop pass through here, so the status message is cleared before the
        // error goes on.
        f.close();
        MsgStatus();
        throw;
    }
    f.close();
    MsgStatus();
    if (QFileInfo::exists(est_ArquivoItensNaoEncontrados())) {
        est_AbreArquivoTexto(est_ArquivoItensNaoEncontrados());
        if (!MsgPergunta(QStringLiteral("Registro de Item não encontrado.\nDeseja continuar e ignorar os itens do registro?")))
            Abort();
    }
    return !itensColetor().isEmpty();
}
