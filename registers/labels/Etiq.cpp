/*
 * Prints labels for the records a screen has selected. Callers fill the shared lists and options,
 * then call Etiq_Emite, which copies the chosen rows into a work table, one row per label, and
 * drops that table's contents when it ends. From there a layout takes one of two paths: text mode
 * expands a template file line by line into a device or file, while page mode builds a report
 * document and sends it to a printer, a viewer or an output set by the caller. The shared
 * variables carry state between calls, so emissions must not overlap.
 */
#include "registers/labels/Etiq.h"

#include "registers/dados/EtiqTrabalho.h"

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/core/Conversoes.h"
#include "frame/datareports/FormRelat.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/FormPadrao.h"
#include "frame/messages/Mensagens.h"
#include "frame/net/CaminhosSeguros.h"
#include "frame/session/Sessao.h"
#include "frame/reportengine/RelVisualizador.h"
#include "registers/labels/EtiqRelat.h"
#include "registers/dados/Comprovante.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStringConverter>
#include <QTextStream>
#include <stdexcept>

QList<t_etiq_RegistrosPre> Etiq_RegistrosPre;
QStringList Etiq_ListaRegistros;
// Size and colour for the entry at the same position in Etiq_ListaRegistros; it may be shorter,
// and entries beyond its end count as 0, 0.
QList<QPair<int, int>> Etiq_GradesCor;
int Etiq_Copias = 0;
bool Etiq_SemVisualizacao = false;
QString Etiq_TabelaLayout;

namespace {

// Kept inside a function so that it is built on first use, whatever the start-up order of the
// other source files. The same holds for the barcode function below.
DestinoEtiquetas &destino()
{
    static DestinoEtiquetas d;
    return d;
}

std::function<QString(int, int, int)> &codBarGradeCor()
{
    static std::function<QString(int, int, int)> f;
    return f;
}

[[noreturn]] void falha(const QString &texto) { throw std::runtime_error(texto.toStdString()); }

// The list entry's code and label count; sales, DAVs and receivables carry
// the whole code and print one label.
void leEntrada(const QString &entrada, const QString &fonte, int &codigo, QString &contagem)
{
    const QString e = entrada.trimmed();
    if (fonte == QLatin1String("venda") || fonte == QLatin1String("davpre") || fonte == QLatin1String("receber")) {
        codigo = StrToInt2(e);
        contagem.clear();
        return;
    }
    // Cut by position, not at a separator, so an unpadded entry would lend digits of its count to
    // the code.
    codigo = StrToInt2(e.left(6));
    contagem = e.mid(6);
}

// The table whose structure and rows the work table takes.
QString tabelaDaFonte(const QString &fonte)
{
    if (fonte == QLatin1String("expedicao")) return QStringLiteral("entrega");
    // Suppliers are persons of the customer register.
    if (fonte == QLatin1String("fornec")) return QStringLiteral("cliente");
    return fonte;
}

// A layout's own statement is used only when it is a single statement that
// reads: SELECT ... (no INTO), nothing after it.
bool selectUnico(const QString &sql)
{
    // Quoted texts are dropped before the words are checked, so a value such as 'a;b' or 'set'
    // does not refuse a good statement. A doubled quote flips the flag twice and changes nothing.
    QString semTextos;
    bool aspas = false;
    for (QChar ch : sql) {
        if (ch == u'\'') aspas = !aspas;
        else if (!aspas) semTextos += ch;
    }
    QString s = semTextos.trimmed();
    while (s.endsWith(u';')) s.chop(1);
    // Closing semicolons were already removed, so one that remains separates two statements. A
    // quote left open also refuses, as the rest of the text could not be judged.
    if (s.contains(u';') || aspas) return false;
    static const QRegularExpression inicio(QStringLiteral("^\\(*\\s*SELECT\\b"), QRegularExpression::CaseInsensitiveOption);
    // Matched as whole words: a column named update_dt passes, since the underscore belongs to the
    // word, while a bare UPDATE is refused.
    static const QRegularExpression proibidas(
        QStringLiteral("\\b(INTO|INSERT|UPDATE|DELETE|MERGE|DROP|ALTER|CREATE|TRUNCATE|GRANT|REVOKE|ATTACH|DETACH|PRAGMA|"
                       "VACUUM|REINDEX|COPY|EXEC|EXECUTE|CALL|DO|SET|LOCK|COMMIT|ROLLBACK|SAVEPOINT|RELEASE|BEGIN)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return inicio.match(s).hasMatch() && !proibidas.match(s).hasMatch();
}

// Scratch work of one emission: a savepoint inside the caller's transaction,
// or a transaction of its own; never confirmed, so always rolled back.
class Rascunho
{
public:
    Rascunho() : transacao_(TransacaoSql::Aninhamento::PontoDeSalvamento) {}

private:
    TransacaoSql transacao_;
};





// The printer of a layout: the configured one when the system has it.
QString impressoraDoLayout(const QString &nome)
{
    // Compared without regard to case or outer spaces, but the system's own spelling is returned,
    // as that is the name the printing code needs. A missing printer only warns: emission goes on
    // with an empty name.
    const QString n = nome.trimmed();
    if (n.isEmpty()) return QString();
    for (const QString &p : QPrinterInfo::availablePrinterNames())
        if (p.trimmed().toUpper() == n.toUpper()) return p;
    MsgAlerta(QStringLiteral("Impressora configurada não encontrada (%1).\nCheque a configuração da nota.").arg(n));
    return QString();
}

// Here the layout's impressora field names a device or file to write to, not a system printer. The
// aborting messages must not return, since the lines after them use the files they have checked.
void saidaTexto(const EtiqLayout &l, int layout, const QString &fonte, const QString &tmp, bool sqlPerso)
{
    MsgStatus(QStringLiteral("Aguarde, processando..."));
    TQuery ds;
    Etiq_AbreTrabalhoTexto(sqlPerso ? l.sqlPerso : QString(), fonte, tmp, ds);
    const QString modelo = Etiq_ModeloTexto(layout);
    const QString caminho = Etiq_CaminhoPermitido(modelo, false);
    QFile arqModelo(caminho);
    if (caminho.isEmpty() || !arqModelo.open(QIODevice::ReadOnly | QIODevice::Text))
        MsgAlertaAborta(QStringLiteral("Arquivo de configuração não encontrado.\n") + modelo);
    // The template is held in memory because it is gone through again for each pass over the
    // records.
    QStringList linhas;
    {
        QTextStream in(&arqModelo);
        in.setEncoding(QStringConverter::Latin1);
        while (!in.atEnd()) linhas << in.readLine();
    }
    const QString destinoArq = Etiq_CaminhoPermitido(l.impressora, true);
    if (destinoArq.isEmpty())
        MsgAlertaAborta(QStringLiteral("Dispositivo ou arquivo de saída da etiqueta não permitido: ") + l.impressora);
    QFile saida(destinoArq);
    // Opened without text mode, so the "\r\n" written below reaches the device unchanged instead
    // of having its line end translated again.
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate))
        MsgAlertaAborta(QStringLiteral("Não foi possível gravar em ") + destinoArq);
    QTextStream out(&saida);
    out.setEncoding(QStringConverter::Latin1);
    ds.First();
    // One pass of the template uses one record plus one for each "->NEXT;" line: with a single
    // such line, four records take two passes. The body runs before the end is tested, so the
    // template is written once even when there are no records.
    do {
        for (const QString &linha : linhas) {
            if (linha.trimmed().compare(QStringLiteral("->NEXT;"), Qt::CaseInsensitive) == 0) {
                ds.Next();
                continue;
            }
            out << Etiq_InterpretaLinha(linha, ds) << "\r\n";
        }
        ds.Next();
    } while (!ds.Eof());
    // The stream buffers its text, so it is emptied into the file before the file is closed.
    out.flush();
    saida.close();
}

} // namespace

// Returns the position of the new entry in Etiq_RegistrosPre. The quantity never ends up zero or
// negative: 0 becomes 1 and -3 becomes 3.
int Etiq_AdicionaRegistroPre(int codigo, int quant, const QString &texto, int grade, int cor)
{
    t_etiq_RegistrosPre r;
    r.codigo = codigo;
    r.quant = quant == 0 ? 1 : qAbs(quant);
    r.texto = texto.trimmed();
    r.grade = grade;
    r.cor = cor;
    Etiq_RegistrosPre << r;
    return int(Etiq_RegistrosPre.size()) - 1;
}

// Blanks and case are ignored, so " c " gives "cliente". An unknown type gives an empty text,
// which Etiq_Emite turns into an error.
QString Etiq_Fonte(const QString &tipo)
{
    static const QList<QPair<QString, QString>> fontes = {
        {"C", "cliente"}, {"F", "fornec"},  {"P", "estoque"},  {"R", "receber"}, {"O", "at_orcped"}, {"V", "venda"},
        {"E", "at_consig"}, {"S", "pedido"}, {"M", "movintc"}, {"D", "davpre"},  {"I", "entrega"},   {"1", "expedicao"},
    };
    const QString t = tipo.trimmed().toUpper();
    for (const auto &f : fontes)
        if (f.first == t) return f.second;
    return QString();
}

void SetDestinoEtiquetas(DestinoEtiquetas d) { destino() = std::move(d); }
// The function receives product code, size and colour, in that order, and returns the barcode to
// print. Without one, labels by size and colour get an empty barcode.
void SetCodBarGradeCor(std::function<QString(int, int, int)> f) { codBarGradeCor() = std::move(f); }

// Returns the cleaned absolute path, or an empty text when it lies outside the permitted folders.
// Callers must open the returned path and not the one they passed in.
QString Etiq_CaminhoPermitido(const QString &caminho, bool saida)
{
    QString c = NormalizaCaminho(caminho);
    if (c.isEmpty()) return QString();
    // Devices count for output only and are matched before the path is completed; otherwise a
    // device name would become a file under the application folder.
    if (saida) {
        for (const QString &d : LeConfig(QStringLiteral("EtiqDispositivos")).split(u';', Qt::SkipEmptyParts))
            if (NormalizaCaminho(d) == c) return c;
    }
    if (QDir::isRelativePath(c)) c = DiretorioAplicacao() + u'/' + c;
    // Steps such as ".." are resolved before the comparison. With the application in /app,
    // "etq/a.txt" becomes /app/etq/a.txt and is inside, while "../a.txt" becomes /a.txt and needs
    // another base to hold it.
    c = QDir::cleanPath(QFileInfo(c).absoluteFilePath());
    QStringList bases = {DiretorioAplicacao(), DiretorioDados(), DiretorioTemp()};
    if (!DiretorioOnLine().isEmpty()) bases << DiretorioOnLine();
    const QString propria = NormalizaCaminho(LeConfig(QStringLiteral("EtiqPasta")));
    if (!propria.isEmpty()) bases << propria;
    for (const QString &b : bases) {
        const QString base = QDir::cleanPath(QFileInfo(b).absoluteFilePath());
        // The path must lie below a base; the base folder itself is not a file and is refused.
        if (DentroDe(base, c) && base != c) return c;
    }
    return QString();
}

// The column and row say where on the first sheet printing starts. The selection is used up by the
// call, whether it prints, returns early or throws.
void Etiq_Emite(int layout, const QString &tipo, int coluna, int linha)
{
    // Cleans up in its destructor so that each way out is covered. Left in place, the old
    // selection would be printed again with the next one.
    struct Fim
    {
        ~Fim()
        {
            Etiq_ListaRegistros.clear();
            Etiq_GradesCor.clear();
            MsgStatus();
        }
    } fim;
    if (Etiq_ListaRegistros.isEmpty()) {
        MsgAlerta(QStringLiteral("Não há registro selecionado para emissão."));
        return;
    }
    const QString fonte = tipo.trimmed().toUpper() == QStringLiteral("A") ? QString() : Etiq_Fonte(tipo);
    if (fonte.isEmpty()) falha(QStringLiteral("Tipo para emissão de label desconhecido: '%1'.").arg(tipo));

    MsgStatus(QStringLiteral("Calculando posicionamento entre coluna x linha ..."));
    const EtiqLayout l = Etiq_LeLayout(layout);
    const bool diferenciado = LeConfig(QStringLiteral("ECFPRECODIFERENCIADO")) == QStringLiteral("TRUE") && l.tabela == QStringLiteral("A");
    const bool texto = l.trat == QStringLiteral("E");
    // The layout's own statement serves the text mode only.
    const bool sqlPerso = texto && !l.sqlPerso.isEmpty() && l.flagSql;
    if (sqlPerso && !selectUnico(l.sqlPerso))
        MsgAlertaAborta(QStringLiteral("O SQL personalizado da etiqueta deve ser uma única instrução SELECT, somente de leitura."));
    // Text output has no sheet to start partway through, so the position asked for is ignored.
    if (texto) coluna = linha = 1;

    MsgStatus(QStringLiteral("Inicializando transação..."));
    // Opened before the work table is created, so that the rollback takes the table's rows with
    // it. The page query is declared later and is therefore destroyed first, before the rollback.
    Rascunho rascunho;

    MsgStatus(QStringLiteral("Criando tabela temporária..."));
    const QString tabela = tabelaDaFonte(fonte);
    const QString tmp = Etiq_CriaTrabalho(tabela);
    const QStringList colunas = Dados().ColunasDe(tabela);
    int ordem = 0;

    MsgStatus(QStringLiteral("Manipulando tabela temporária..."));
    // Filler rows stand for the labels already used on the sheet. They take the first order
    // numbers: with three fillers, the first real record gets number 4.
    if (!texto) {
        const int porColuna = Etiq_LinhasPorColuna(l.length, l.top, l.bottom, l.altura);
        const int fillers = Etiq_Preenchimentos(porColuna, l.colunas, coluna, linha);
        for (int i = 0; i < fillers; ++i)
            Etiq_IncluiPreenchimento(tmp, ++ordem);
    }

    MsgStatus(QStringLiteral("Salvando os registros temporários..."));
    const bool produto = fonte == QLatin1String("estoque") || diferenciado;
    // The extra columns are appended to the insert list, and the values built below must come in
    // the same order and number, or they land in the wrong columns.
    const QStringList extras = Etiq_ColunasExtras(tmp, produto, diferenciado);
    const QString origem = produto ? Etiq_TabelaDosProdutos() : tabela;
    // Quoted: some column names are reserved words on one of the engines.
    QStringList citadas;
    for (const QString &c : colunas) citadas << u'"' + c.toLower() + u'"';
    const QString lista = citadas.join(QStringLiteral(", "));
    const QString destinoCols = extras.isEmpty() ? lista : lista + QStringLiteral(", ") + extras.join(QStringLiteral(", "));
    for (int i = 0; i < Etiq_ListaRegistros.size(); ++i) {
        int codigo = 0;
        QString contagem;
        leEntrada(Etiq_ListaRegistros[i], fonte, codigo, contagem);
        const int vezes = Etiq_QuantidadeRegistros(contagem, texto, l.colunas);
        QString valores;
        ParametrosSql params{{QStringLiteral("codigo"), codigo}};
        if (produto) {
            const QPair<int, int> gc = i < Etiq_GradesCor.size() ? Etiq_GradesCor[i] : qMakePair(0, 0);
            // The barcode is looked up only for an entry with a size; one with a colour alone
            // keeps an empty barcode.
            const QString ean = (gc.first > 0 && codBarGradeCor()) ? codBarGradeCor()(codigo, gc.first, gc.second) : QString();
            valores += QStringLiteral(" , :grade , :cor , :ean");
            params << qMakePair(QStringLiteral("grade"), QVariant(gc.first)) << qMakePair(QStringLiteral("cor"), QVariant(gc.second))
                   << qMakePair(QStringLiteral("ean"), QVariant(ean));
        }
        if (diferenciado) {
            QString passos = Etiq_ColunasPrecoPorQuant(codigo);
            // A product without steps still fills the eighteen step columns.
            if (passos.isEmpty())
                for (int n = 1; n <= 6; ++n) passos += QStringLiteral(" , 0 as quant%1 , 0 as valorPorQt%1 , 0 as percDesc%1").arg(n);
            valores += passos;
        }
        // Each repeat is a row of its own with its own order number, so the report needs no notion
        // of quantity.
        for (int v = 0; v < vezes; ++v) Etiq_CopiaRegistro(tmp, destinoCols, lista, valores, origem, params, ++ordem);
    }
    // Runs once the rows are in the work table, since it works on that table.
    if (fonte == QLatin1String("venda")) Etiq_ColunasDaVenda(tmp);

    MsgStatus(QStringLiteral("Processando tratamento..."));
    if (texto) {
        saidaTexto(l, layout, fonte, tmp, sqlPerso);
        return;
    }
    // Set before the document is built, so code that runs during the building can see which kind
    // of layout is in use.
    Etiq_TabelaLayout = l.tabela;
    MsgStatus(QStringLiteral("Ajustando os parâmetros de configuração da página..."));
    EtiqLayoutPagina pagina;
    pagina.codigo = layout;
    pagina.tabela = l.tabela;
    pagina.documento = QStringLiteral("V;E;S;M;D;O;I;1").split(u';').contains(l.tabela);
    // Lengths of the layout are scaled by ten for the page: a width of 10.5 becomes 105. The
    // header and footer are cut to whole numbers before scaling, so 2.7 gives 20 and not 27.
    pagina.margens = QMarginsF(l.left * 10, l.top * 10, l.right * 10, l.bottom * 10);
    pagina.tamanho = QSizeF(l.width * 10, l.length * 10);
    pagina.paisagem = l.orientacao == QStringLiteral("P");
    // At least one column, so a layout saved with zero still has somewhere to place its labels.
    pagina.colunas = qMax(1, l.colunas);
    pagina.espacoColunas = l.colSpace * 10;
    pagina.alturaEtiqueta = l.altura * 10;
    pagina.cabecalhoPx = 10 * int(l.cabecalho);
    pagina.rodapePx = 10 * int(l.rodape);
    pagina.cabecalhoSoPrimeira = l.cabecalho1;
    pagina.rodapeSumario = l.sumario;
    pagina.linhasPorColuna = Etiq_LinhasPorColuna(l.length, l.top, l.bottom, l.altura);

    MsgStatus(QStringLiteral("Aguarde, processando..."));
    TQuery ds;
    Etiq_AbreTrabalhoPagina(fonte, diferenciado, tmp, ds);
    MsgStatus(QStringLiteral("Registrando os componentes da etiqueta..."));
    const RelDocumento doc = TFormEtiq_Relat(pagina).Gera(ds);

    SaidaEtiqueta saida;
    // Zero means the count was not set and prints one copy.
    saida.copias = Etiq_Copias == 0 ? 1 : Etiq_Copias;
    saida.direto = Etiq_SemVisualizacao || l.bloqPreview;
    // A layout that forbids the preview also raises the shared flag, which is not lowered again
    // here.
    if (l.bloqPreview) Etiq_SemVisualizacao = true;
    saida.impressora = impressoraDoLayout(l.impressora);
    MsgStatus();
    // Outputs are tried in a fixed order: the one set by SetDestinoEtiquetas, then the reports'
    // own, then the printer, and last the viewer. The first that applies takes the document.
    auto produz = [&](int copias) {
        SaidaEtiqueta s = saida;
        s.copias = copias;
        if (destino()) {
            destino()(doc, s);
        } else if (const TFormRelat::Saida &relatorios = TFormRelat::SaidaDefinida()) {
            // the reports' output of an unattended run takes the labels too
            relatorios(doc, s.direto, s.impressora);
        } else if (s.direto) {
            // A failed print is shown only when it comes with a text.
            QString erro;
            if (!RelImprime(doc, s.impressora, false, s.copias, &erro) && !erro.isEmpty()) MsgAlerta(erro);
        } else {
            RelVisualizador v(doc, s.impressora, TFormPadrao::JanelaPrincipal());
            Dialogos::Executa(v);
        }
    };
    // Three copies run the output three times with one copy each, so the printer settings are
    // loaded before and the paper is cut after every one. A single run of three would leave them
    // joined.
    if (saida.direto) {
        // Copy by copy, as the receipt printers cut each one off.
        for (int c = 0; c < saida.copias; ++c) {
            CarregaConfigImpressora();
            produz(1);
            CortaPapelComprovante();
        }
    } else {
        // Without direct printing the output is called once, so the viewer opens a single time.
        produz(saida.copias);
    }
}
